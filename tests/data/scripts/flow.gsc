# The game flow and world-state commands in one script, for the script-file test.
echo "start"
timerate 1
setgamephase prelude
setday 3
changeseason 1.5
fog foggy 0 0
fog off
setobjectflags 33 on scripted
addpressureplate -origin 1 1 -radius 2 well
pause true sys
wait 3
echo "not yet"
# Quests, tips and the encyclopedia, once the wait is over.
discoverobjective harbour
showobjective harbour.docks
tracktask harbour.walls
showtip resupply
pedia TipResupply
