# The README's pictures, from the source folder:
#   zembrak --headless --seed 1 --script docs/shots.zs --data-dir /tmp/zembrak-shots
# The menu, the player at 25,000 points among the arena's biggest, then an
# ordinary match after going back to the menu, then that match at a phone's size.
pref set int Tutorial 1
pref set int GDPR_Window 1
# the loading screen, the factory's copies, the menu
wait 10
screenshot docs/menu.png
call GameManager.OnPlayButton
wait 1
pref set int points 25000
pref set int WatchedAd 1
axis Horizontal 1
axis Vertical 0
wait 1
axis Horizontal 0
axis Vertical -1
wait 1
axis Horizontal -1
axis Vertical 0
wait 1
axis Horizontal 0
axis Vertical 1
wait 1
axis Horizontal 1
axis Vertical 0
wait 1
axis Horizontal 0
axis Vertical -1
wait 1
axis Horizontal -1
axis Vertical 0
wait 1
axis Horizontal 0
axis Vertical 1
wait 1
screenshot docs/crowded.png
click inGameJoystickHomeButton
wait 4
click PlayButton
axis Horizontal 1
axis Vertical 0
wait 5
axis Horizontal -0.4
axis Vertical 1
wait 3
screenshot docs/match.png
dump
# The same match on a phone held sideways.
screen 844 390
wait 0.5
screenshot docs/match-phone.png
