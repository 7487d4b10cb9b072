# The second launch after docs/replay-watch.zs, on the same data folder: REPLAYS
# from the menu, the match of the first launch starred, then played:
#   zembrak --headless --seed 8 --script docs/replay-starred.zs --scene-data tiny.json --data-dir /tmp/zembrak-watch
wait 9
frames 2
wait 1
click ReplaysButton
wait 0.5
click ReplayStar
wait 0.2
screenshot docs/replay-starred-list.png
click ReplayPlay
watch 1 leader 12 docs/replay-starred.png
