# The sample campaign's close, run once every critical objective task is complete.
newscaption string:CampaignVictory 8
