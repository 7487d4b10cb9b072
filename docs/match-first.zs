# A new player's first match (the tutorial's), from the source folder:
#   zembrak --headless --seed 1 --script docs/match-first.zs --data-dir /tmp/zembrak-first
# The first fill of the arena, the STEER hint, then the BOOST hint at a phone's size.
pref set int GDPR_Window 1
wait 10
call GameManager.OnPlayButton
axis Horizontal 1
wait 3
screenshot docs/match-first.png
call GameManager.Tutorial1Complete
screen 844 390
wait 1
screenshot docs/match-first-phone.png
