# A try-out of the economy, city and general commands on the sample campaign; load it from the
# console with "load Resources/Scripts/tests/economy.gsc economy". Objects are named by their ids
# in the map and the campaign file, or by their tags; positional words come before the options.
# Korthenia's treasury gets 25 gold a day more, then gives 5 of it back.
awardgold 25
awardgold -5
# Korthen's market square is rewarded with ore; the first Korthenian line takes on supplies and
# the city itself ore.
rewardore korthenmarket 12.5
addcargo 69633 10
addcargo korthen 4 ore
# Korthen loses twenty people, Fellhold thirty; Korthenia has no say over the Wardens' town.
changecitypop Korthenia Korthen -20
changecitypop Wardens 4113 -30
changecitypop Korthenia Fellhold 5 -abs
# A new general waits in the pool, named by the strings of the general's tip.
addgeneral general -initiative 2 -logistics 1 -heroics 3 -engineering 0 -name TipGeneral -pedia TipGeneral::ARTICLETITLE
# The pool opens without a villa; then the level-up window of the first Korthenian line.
generalpool
levelupwindow 69633
