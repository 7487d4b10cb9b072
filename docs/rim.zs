# The README's picture at the arena's rim, from the source folder:
#   zembrak --headless --seed 1 --script docs/rim.zs --data-dir /tmp/zembrak-rim
# The player heads south-east out of the crowd until the rim turns it back.
pref set int Tutorial 1
pref set int GDPR_Window 1
wait 10
call GameManager.OnPlayButton
axis Horizontal 1
axis Vertical -0.6
wait 15
dump
screenshot docs/rim.png
