# The README's pictures, from the source folder:
#   zembrak --headless --seed 1 --script docs/shots.zs --data-dir /tmp/zembrak-shots
# The player at 25,000 points among the arena's biggest, that match's result
# screen, then an ordinary match after a replay.
pref set int Tutorial 1
wait 6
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
axis Horizontal 1
axis Vertical 0
wait 1
axis Horizontal 0
axis Vertical -1
wait 1
screenshot docs/result.png
click ReplayButton
axis Horizontal 1
axis Vertical 0
wait 5
axis Horizontal -0.4
axis Vertical 1
wait 3
screenshot docs/match.png
dump
