# The README's REPLAYS screen: the menu's list of kept replays, one just starred.
# Record two matches with docs/replay.zs into a fresh folder (run it twice), then
# copy only its replays/ into another fresh folder, so the game opens on its menu:
#   zembrak --headless --seed 7 --script docs/replays.zs --scene-data tiny.json --data-dir /tmp/zembrak-replays
pref set int GDPR_Window 1
wait 3.5
frames 2
wait 1
click ReplaysButton
wait 0.5
click ReplayStar
wait 0.2
screenshot docs/replays.png
