# The progression screens' pictures, from the source folder:
#   zembrak --headless --seed 1 --script docs/progression.zs --data-dir /tmp/zembrak-progression
# The wheel turning and its prize, the daily calendar after a claim, and the
# games service's two screens after a few achievements came in.
pref set int Tutorial 1
pref set int GDPR_Window 1
pref set int KEY_BEST_SCORE 4210
pref set text PlayerName Zed
wait 12
click WheelButton
frames 2
click TurnButton
wait 1.2
screenshot docs/wheel.png
wait 5
screenshot docs/wheel-prize.png
click ClaimButton
click CloseWheelButton
frames 2
click DailyButton
frames 2
click ClaimDayButton
frames 2
screenshot docs/daily.png
click CloseDailyButton
call AchievementManager.CheckPointsAchievements 250
call AchievementManager.PlaySessionCount
call AchievementManager.FirstSnakeKill
wait 0.5
click AchievementsButton
wait 0.5
screenshot docs/achievements.png
click AchievementsBackButton
frames 2
click LeaderboardButton
wait 0.5
screenshot docs/leaderboard.png
click LeaderboardBackButton
frames 2
dump
