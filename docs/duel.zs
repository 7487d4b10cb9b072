# The README's duel pictures, seed 32, the shipped scene data:
#   zembrak --headless --seed 32 --script docs/duel.zs --data-dir /tmp/zembrak-duel
# The player turns its stick 20 degrees every half second, circling the field.
pref set int Tutorial 1
pref set int GDPR_Window 1
wait 3.5
frames 2
wait 5
click DuelButton
wait 4.6
screenshot docs/duel-countdown.png
axis Horizontal 0.000
axis Vertical 1.000
wait 0.5
axis Horizontal 0.342
axis Vertical 0.940
wait 0.5
axis Horizontal 0.643
axis Vertical 0.766
wait 0.5
axis Horizontal 0.866
axis Vertical 0.500
wait 0.5
axis Horizontal 0.985
axis Vertical 0.174
wait 0.5
axis Horizontal 0.985
axis Vertical -0.174
wait 0.5
axis Horizontal 0.866
axis Vertical -0.500
wait 0.5
axis Horizontal 0.643
axis Vertical -0.766
wait 0.5
axis Horizontal 0.342
axis Vertical -0.940
wait 0.5
axis Horizontal 0.000
axis Vertical -1.000
wait 0.5
axis Horizontal -0.342
axis Vertical -0.940
wait 0.5
axis Horizontal -0.643
axis Vertical -0.766
wait 0.5
axis Horizontal -0.866
axis Vertical -0.500
wait 0.5
axis Horizontal -0.985
axis Vertical -0.174
wait 0.5
axis Horizontal -0.985
axis Vertical 0.174
wait 0.5
axis Horizontal -0.866
axis Vertical 0.500
wait 0.5
axis Horizontal -0.643
axis Vertical 0.766
wait 0.5
axis Horizontal -0.342
axis Vertical 0.940
wait 0.5
axis Horizontal -0.000
axis Vertical 1.000
wait 0.5
axis Horizontal 0.342
axis Vertical 0.940
wait 0.5
axis Horizontal 0.643
axis Vertical 0.766
wait 0.5
axis Horizontal 0.866
axis Vertical 0.500
wait 0.5
axis Horizontal 0.985
axis Vertical 0.174
wait 0.5
axis Horizontal 0.985
axis Vertical -0.174
wait 0.5
screenshot docs/duel.png
axis Horizontal 0.866
axis Vertical -0.500
wait 0.5
axis Horizontal 0.643
axis Vertical -0.766
wait 0.5
axis Horizontal 0.342
axis Vertical -0.940
wait 0.5
axis Horizontal 0.000
axis Vertical -1.000
wait 0.5
axis Horizontal -0.342
axis Vertical -0.940
wait 0.5
axis Horizontal -0.643
axis Vertical -0.766
wait 0.5
axis Horizontal -0.866
axis Vertical -0.500
wait 0.5
axis Horizontal -0.985
axis Vertical -0.174
wait 0.5
axis Horizontal -0.985
axis Vertical 0.174
wait 0.5
axis Horizontal -0.866
axis Vertical 0.500
wait 0.5
axis Horizontal -0.643
axis Vertical 0.766
wait 0.5
axis Horizontal -0.342
axis Vertical 0.940
wait 0.5
axis Horizontal -0.000
axis Vertical 1.000
wait 0.5
axis Horizontal 0.342
axis Vertical 0.940
wait 0.5
axis Horizontal 0.643
axis Vertical 0.766
wait 0.5
axis Horizontal 0.866
axis Vertical 0.500
wait 0.5
axis Horizontal 0.985
axis Vertical 0.174
wait 0.5
axis Horizontal 0.985
axis Vertical -0.174
wait 0.5
axis Horizontal 0.866
axis Vertical -0.500
wait 0.5
axis Horizontal 0.643
axis Vertical -0.766
wait 0.5
axis Horizontal 0.342
axis Vertical -0.940
wait 0.5
axis Horizontal 0.000
axis Vertical -1.000
wait 0.5
axis Horizontal -0.342
axis Vertical -0.940
wait 0.5
axis Horizontal -0.643
axis Vertical -0.766
wait 0.5
axis Horizontal -0.866
axis Vertical -0.500
wait 0.5
axis Horizontal -0.985
axis Vertical -0.174
wait 0.5
axis Horizontal -0.985
axis Vertical 0.174
wait 0.5
axis Horizontal -0.866
axis Vertical 0.500
wait 0.5
axis Horizontal -0.643
axis Vertical 0.766
wait 0.5
axis Horizontal -0.342
axis Vertical 0.940
wait 0.5
axis Horizontal -0.000
axis Vertical 1.000
wait 0.5
axis Horizontal 0.342
axis Vertical 0.940
wait 0.5
axis Horizontal 0.643
axis Vertical 0.766
wait 0.5
axis Horizontal 0.866
axis Vertical 0.500
wait 0.5
axis Horizontal 0.985
axis Vertical 0.174
wait 0.5
axis Horizontal 0.985
axis Vertical -0.174
wait 0.5
axis Horizontal 0.866
axis Vertical -0.500
wait 0.5
axis Horizontal 0.643
axis Vertical -0.766
wait 0.5
axis Horizontal 0.342
axis Vertical -0.940
wait 0.5
axis Horizontal 0.000
axis Vertical -1.000
wait 0.5
axis Horizontal -0.342
axis Vertical -0.940
wait 0.5
axis Horizontal -0.643
axis Vertical -0.766
wait 0.5
axis Horizontal -0.866
axis Vertical -0.500
wait 0.5
axis Horizontal -0.985
axis Vertical -0.174
wait 0.5
axis Horizontal -0.985
axis Vertical 0.174
wait 0.5
axis Horizontal -0.866
axis Vertical 0.500
wait 0.5
axis Horizontal -0.643
axis Vertical 0.766
wait 0.5
axis Horizontal -0.342
axis Vertical 0.940
wait 0.5
axis Horizontal -0.000
axis Vertical 1.000
wait 0.5
axis Horizontal 0.342
axis Vertical 0.940
wait 0.5
axis Horizontal 0.643
axis Vertical 0.766
wait 0.5
axis Horizontal 0.866
axis Vertical 0.500
wait 0.5
axis Horizontal 0.985
axis Vertical 0.174
wait 0.5
axis Horizontal 0.985
axis Vertical -0.174
wait 0.5
axis Horizontal 0.866
axis Vertical -0.500
wait 0.5
axis Horizontal 0.643
axis Vertical -0.766
wait 0.5
axis Horizontal 0.342
axis Vertical -0.940
wait 0.5
axis Horizontal 0.000
axis Vertical -1.000
wait 0.5
axis Horizontal -0.342
axis Vertical -0.940
wait 0.5
axis Horizontal -0.643
axis Vertical -0.766
wait 0.5
axis Horizontal -0.866
axis Vertical -0.500
wait 0.5
axis Horizontal -0.985
axis Vertical -0.174
wait 0.5
axis Horizontal -0.985
axis Vertical 0.174
wait 0.5
axis Horizontal -0.866
axis Vertical 0.500
wait 0.5
axis Horizontal -0.643
axis Vertical 0.766
wait 0.5
axis Horizontal -0.342
axis Vertical 0.940
wait 0.5
axis Horizontal -0.000
axis Vertical 1.000
wait 0.5
axis Horizontal 0.342
axis Vertical 0.940
wait 0.5
axis Horizontal 0.643
axis Vertical 0.766
wait 0.5
axis Horizontal 0.866
axis Vertical 0.500
wait 0.5
axis Horizontal 0.985
axis Vertical 0.174
wait 0.5
axis Horizontal 0.985
axis Vertical -0.174
wait 0.5
axis Horizontal 0.866
axis Vertical -0.500
wait 0.5
axis Horizontal 0.643
axis Vertical -0.766
wait 0.5
axis Horizontal 0.342
axis Vertical -0.940
wait 0.5
axis Horizontal -0.000
axis Vertical -1.000
wait 0.5
axis Horizontal -0.342
axis Vertical -0.940
wait 0.5
axis Horizontal -0.643
axis Vertical -0.766
wait 0.5
axis Horizontal -0.866
axis Vertical -0.500
wait 0.5
axis Horizontal -0.985
axis Vertical -0.174
wait 0.5
axis Horizontal -0.985
axis Vertical 0.174
wait 0.5
axis Horizontal -0.866
axis Vertical 0.500
wait 0.5
axis Horizontal -0.643
axis Vertical 0.766
wait 0.5
axis Horizontal -0.342
axis Vertical 0.940
wait 0.5
axis Horizontal -0.000
axis Vertical 1.000
wait 0.5
axis Horizontal 0.342
axis Vertical 0.940
wait 0.5
axis Horizontal 0.643
axis Vertical 0.766
wait 0.5
axis Horizontal 0.866
axis Vertical 0.500
wait 0.5
axis Horizontal 0.985
axis Vertical 0.174
wait 0.5
axis Horizontal 0.985
axis Vertical -0.174
wait 0.5
axis Horizontal 0.866
axis Vertical -0.500
wait 0.5
axis Horizontal 0.643
axis Vertical -0.766
wait 0.5
axis Horizontal 0.342
axis Vertical -0.940
wait 0.5
axis Horizontal -0.000
axis Vertical -1.000
wait 0.5
axis Horizontal -0.342
axis Vertical -0.940
wait 0.5
axis Horizontal -0.643
axis Vertical -0.766
wait 0.5
axis Horizontal -0.866
axis Vertical -0.500
wait 0.5
axis Horizontal -0.985
axis Vertical -0.174
wait 0.5
axis Horizontal -0.985
axis Vertical 0.174
wait 0.5
axis Horizontal -0.866
axis Vertical 0.500
wait 0.5
axis Horizontal -0.643
axis Vertical 0.766
wait 0.5
axis Horizontal -0.342
axis Vertical 0.940
wait 0.5
axis Horizontal -0.000
axis Vertical 1.000
wait 0.5
axis Horizontal 0.342
axis Vertical 0.940
wait 0.5
dump
screenshot docs/duel-result.png
