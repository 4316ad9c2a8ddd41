# A try-out of the faction and AI commands on the sample campaign; load it from the console with
# "load Resources/Scripts/tests/factions.gsc factions". Objects are named by their ids in the map
# and the campaign file; positional words come before the options.
# The AI goes on, and the watched goal (if any) runs freely.
enableai true
pauseai play
# The Wardens form a vanguard of their two lines before Fellhold and send it against Korthen.
createtaskforce Wardens -tag vanguard -brigade 69665 -brigade 69666 -pos 697 687
addoffensegoal Wardens strike -taskforce vanguard -tag vanguard -targetcmd attack -targetobj 4097 -dontinterrupt
# The Marchmen's defense manager keeps an eye on Fellhold as well.
addfactiontarget Marchmen 4113
# Korthenia buys the Marchmen's friendship for thirty days at two gold a day.
setalliance Marchmen -cost 2 -numdays 30 -msg 0
# The Marchman line goes over to the Wardens; Fellhold is the Wardens' already, so its capture
# changes nothing.
setfaction 69697 Wardens
capture 4113 Wardens
# More migrants at the western ford, one every few days.
addmigrants westford 2
# The Wardens think better of their strike.
cancelgoal Wardens vanguard
