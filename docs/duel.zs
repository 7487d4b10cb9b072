# The README's duel pictures, seed 1, the shipped scene data:
#   zembrak --headless --seed 1 --script docs/duel.zs --data-dir /tmp/zembrak-duel
pref set int Tutorial 1
pref set int GDPR_Window 1
wait 3.5
frames 2
wait 5
click DuelButton
wait 4.6
screenshot docs/duel-countdown.png
axis Horizontal 0.6
axis Vertical 0.8
wait 8
screenshot docs/duel.png
wait 57
screenshot docs/duel-result.png
