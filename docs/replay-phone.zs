# The menu's REPLAYS and the list on a phone held sideways (844x390 at 3x),
# in a folder holding only the replays/ of docs/replay-watch.zs's folder:
#   zembrak --headless --seed 3 --script docs/replay-phone.zs --scene-data tiny.json --data-dir /tmp/zembrak-phone
pref set int GDPR_Window 1
wait 3.5
frames 2
wait 1
screen 2532 1170 3
frames 2
screenshot docs/replay-phone-menu.png
click ReplaysButton
wait 0.5
screenshot docs/replay-phone-list.png
