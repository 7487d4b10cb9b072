# The developer tools' pictures, from the source folder:
#   zembrak --headless --seed 1 --script docs/devtools.zs --data-dir /tmp/zembrak-devtools --games-service-fails
# The log viewer and the inspector over a match, then both demo scenes.
pref set int Tutorial 1
pref set int GDPR_Window 1
wait 10
call GameManager.OnPlayButton
axis Horizontal 1
wait 3
call DevTools.Open
call LogViewer.SetLevel 0
frames 2
screenshot docs/devtools-log.png
call DevTools.ShowInspector
call ObjectInspector.SelectObject Player
wait 1
screenshot docs/devtools-inspector.png
call DevTools.OpenColourDemo
frames 2
screenshot docs/demo-colours.png
call DevTools.OpenMaskDemo
frames 2
screenshot docs/demo-masks.png
click DemoBackButton
wait 8
dump
