wait 1.5
frames 3
call GameManager.UpdateCoin 5
call GameManager.SnakeSpeedManager true
click Replay Button
axis Horizontal -1
pref set int Tutorial 1
pref set float V 0.5
pref set text PlayerName Zoë  x
pref del V
dump
dump pellets
dump player
screenshot /tmp/x.png
quit
