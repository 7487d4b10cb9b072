# The look board with each part of a look, and the mask screen with its locked
# faces. From the source folder, with an empty data folder:
#   zembrak --headless --seed 1 --script docs/looks.zs --data-dir /tmp/zembrak-looks
pref set int Tutorial 1
pref set int GDPR_Window 1
pref set int PlayerCoins 6000
wait 10
# The mask screen of a fresh install: faces the shop sells carry their price.
click MasksButton
wait 0.5
screenshot docs/looks-masks-locked.png
# The same on a phone held sideways (844x390 at 2x), then back to 1280x720.
screen 1688 780
frames 2
screenshot docs/looks-phone-masks.png
screen 1280 720
frames 2
# The cat is free; no mask is the plain head.
click MaskIcon0
wait 1
screenshot docs/looks-mask.png
click NoMaskButton
wait 1
screenshot docs/looks-no-mask.png
click MasksBackButton
wait 0.3
# The Tiger, bought and worn: its stripes on the board.
click SkinsButton
wait 0.3
click CharacterRight
click CharacterRight
click CharacterRight
click CharacterRight
click CharacterRight
click CharacterRight
click CharacterRight
click CharacterRight
frames 2
click BuyCharacterButton
frames 2
click SelectCharacterButton
click CharactersBackButton
wait 1
screenshot docs/looks-tiger.png
# Back to Sprout, who wears the rings: ring 1 red at 50 % transparency.
click SkinsButton
wait 0.3
click CharacterLeft
click CharacterLeft
click CharacterLeft
click CharacterLeft
click CharacterLeft
click CharacterLeft
click CharacterLeft
click CharacterLeft
frames 2
click SelectCharacterButton
click CharactersBackButton
wait 0.3
click ColoursButton
frames 2
click MoreTransparent
click MoreTransparent
click MoreTransparent
click MoreTransparent
click MoreTransparent
click QuickColour0
wait 1
screenshot docs/looks-rings.png
click ColoursBackButton
wait 0.3
# After a won duel (set here), the board next shown wears the duel's hat over the face.
pref set int PlayerWon 1
click MasksButton
wait 0.3
click MaskIcon0
click MasksBackButton
click PlayButton
# The match's MENU button comes after three seconds; the snake circles meanwhile.
axis Horizontal 1
wait 3.5
axis Horizontal 0
click inGameJoystickHomeButton
wait 4
screenshot docs/looks-hat.png
dump
