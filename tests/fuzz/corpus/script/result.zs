# The README's result screen, seed 7, in a small crowded arena: a copy of
# data/scene.json with arena.spawnCircleLenght 22, arena.playerSpawnPoints [[0,0,0]]
# and population.minimalSpawnDistanceToPlayer 8 (the result-screen test makes the same):
#   zembrak --headless --seed 7 --script docs/result.zs --scene-data tiny.json --data-dir /tmp/zembrak-result
pref set int Tutorial 1
pref set int GDPR_Window 1
wait 3.5
frames 2
wait 1
call GameManager.OnPlayButton
axis Horizontal 1
wait 60
wait 0.5
screenshot docs/result.png
