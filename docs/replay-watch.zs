# The README's WATCH pictures: from a fresh data folder, play (seed 7, the small
# crowded arena of docs/result.zs, tiny.json), die, WATCH at 4x seeked to the
# first kill, the camera on the killer at the death, then back on the result screen:
#   zembrak --headless --seed 7 --script docs/replay-watch.zs --scene-data tiny.json --data-dir /tmp/zembrak-watch
# then, a second launch on the same folder, docs/replay-starred.zs.
pref set int Tutorial 1
pref set int GDPR_Window 1
wait 3.5
frames 2
wait 1
call GameManager.OnPlayButton
axis Horizontal 1
wait 60
click WatchButton
watch 4 you kill docs/replay-watch-kill.png
watch 4 killer death docs/replay-watch-killer.png
wait 0.5
screenshot docs/replay-watch-back.png
