# The settings screen's three tabs, for the README:
#   zembrak --headless --seed 1 --script docs/settings.zs --data-dir /tmp/zembrak-settings
pref set int Tutorial 1
pref set int GDPR_Window 1
wait 10
click SettingsButton
wait 0.6
screenshot docs/settings-sounds.png
click ControlsTab
wait 0.3
screenshot docs/settings-controls.png
click MoreTab
wait 0.3
screenshot docs/settings-more.png
