# A short match in a small crowded arena, heard: eats, two sprints, a kill,
# the death and the result screen's coins, over the music. For the README:
#   jq '.arena.spawnCircleLenght = 22 | .arena.playerSpawnPoints = [[0, 0, 0]] |
#       .population.minimalSpawnDistanceToPlayer = 8' data/scene.json > /tmp/small-arena.json
#   zembrak --headless --seed 9 --scene-data /tmp/small-arena.json --data-dir /tmp/zembrak-sound \
#     --script docs/sound.zs --record-sound docs/match-sound.wav --record-from 3.5
pref set int Tutorial 1
pref set int GDPR_Window 1
wait 3.5
frames 2
call GameManager.OnPlayButton
axis Horizontal 1
wait 1.5
call GameManager.SnakeSpeedManager true
wait 1
call GameManager.SnakeSpeedManager false
wait 1
axis Vertical 1
axis Horizontal 0
wait 1
call GameManager.SnakeSpeedManager true
wait 0.8
call GameManager.SnakeSpeedManager false
wait 4.5
quit
