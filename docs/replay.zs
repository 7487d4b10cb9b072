# The README's replay pictures, seed 7, in the small crowded arena of docs/result.zs
# (the same copy of data/scene.json, tiny.json). This script plays the match; the
# game records it into the data folder's replays/, and the pictures come from
# the replay, at seconds into the match:
#   zembrak --headless --seed 7 --script docs/replay.zs --scene-data tiny.json --data-dir /tmp/zembrak-replay
#   zembrak --headless --replay /tmp/zembrak-replay/replays/*.zkr --scene-data tiny.json --screenshot docs/replay-match.png --at 10
#   zembrak --headless --replay /tmp/zembrak-replay/replays/*.zkr --scene-data tiny.json --screenshot docs/replay-result.png --at 21
pref set int Tutorial 1
pref set int GDPR_Window 1
wait 3.5
frames 2
wait 1
call GameManager.OnPlayButton
axis Horizontal 1
wait 60
wait 3
