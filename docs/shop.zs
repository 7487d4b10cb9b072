# A visit to the customization screens through clicks alone, from a fresh
# install (first-start coins), and a match in the new look. From the source folder:
#   zembrak --headless --seed 1 --script docs/shop.zs --data-dir /tmp/zembrak-shop
# (an empty data folder: remove it before a second run).
wait 3.5
frames 2
wait 2
click AcceptTermsButton
wait 1
# Colours: ring 1 red, ring 2 on and sky blue, two steps of transparency.
click ColoursButton
frames 2
click RingSwatch1
click QuickColour0
click SecondRingToggle
click RingSwatch2
click QuickColour4
click MoreTransparent
click MoreTransparent
wait 1.2
screenshot docs/colours.png
click ColoursBackButton
wait 0.5
# Masks: the grid's second page.
click MasksButton
wait 0.3
click MaskPageNext
wait 1
screenshot docs/masks.png
click MasksBackButton
wait 0.3
# Characters: the next one, bought and worn.
click SkinsButton
wait 0.3
click CharacterRight
frames 2
click BuyCharacterButton
frames 2
click SelectCharacterButton
wait 1
screenshot docs/characters.png
click CharactersBackButton
wait 0.3
# Faces: the fourth, bought (and so worn).
click ShopButton
wait 1
click BuyFace3
wait 0.5
screenshot docs/shop.png
click ShopBackButton
wait 1
screenshot docs/menu-look.png
dump
click PlayButton
wait 3
dump
screenshot docs/look-in-play.png
