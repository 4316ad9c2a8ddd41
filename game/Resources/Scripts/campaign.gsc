# The sample campaign's course, started by the campaign file as soon as the game scene runs.
# It plays a short intro and then raises the campaign phase step by step: the computer
# factions keep to their own lands until the first leader takes the field, so the player has
# a few quiet days to look around before the Wardens and the Marchmen march.
# "wait" counts game days of the game's own clock (it stands still while the game is paused).
# Two generals wait in the pool from the first day, for the player to promote at Villa Aurel.
addgeneral general -initiative 2 -logistics 1 -heroics 2 -engineering 0 -name CampaignGeneralCorvan
addgeneral marshal -initiative 1 -logistics 3 -heroics 1 -engineering 2 -name CampaignGeneralIdris
newscaption string:CampaignIntroMuster 8
wait 1
setgamephase readywardens
newscaption string:CampaignIntroWardensArm 8
wait 2
setgamephase prelude
newscaption string:CampaignIntroAlliance 8
wait 4
setgamephase firstleader
newscaption string:CampaignWardensMarch 8
wait 2
setgamephase secondleader
newscaption string:CampaignMarchmenMarch 8
wait 2
setgamephase game
newscaption string:CampaignWarBegins 8
