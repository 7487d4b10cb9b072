# The README's pictures at the arena's rim, from the source folder:
#   zembrak --headless --seed 1 --script docs/rim.zs --data-dir /tmp/zembrak-rim
# The player (seed 1 starts it at (-40, 0, -45)) heads south-west out of the
# crowd: the rim glows warm beside its head as it nears the fence, and past
# the fence the striped field outside turns it back. Then the same at a
# phone's size.
pref set int Tutorial 1
pref set int GDPR_Window 1
wait 10
call GameManager.OnPlayButton
axis Horizontal -0.66
axis Vertical -0.75
wait 9
screenshot docs/rim-near.png
wait 3
dump player
screenshot docs/rim.png
screen 844 390
wait 0.5
screenshot docs/rim-phone.png
