# Quendral's sample start-up script, run command by command while the game scene runs.
# One command per line. "#" begins a comment line, "!" marks a command that runs even when the
# script is cut short, and a backslash at the end of a line joins the next line to it.
echo "Welcome to Quendral."
fileexists "Resources/data/motd.txt"
if Yes
	echo "Today's message waits in Resources/data/motd.txt."
else
	echo "There is no message today."
endif
# The game's own commands: the clock at its normal rate, the fog of war on, a plate before
# Korthen's east gate for the quests to wait on, the scouts' news and the council's message.
timerate 1
fog on
addpressureplate -origin 679.88 673.92 -radius 4 eastgate
addnewstag string:NewsScoutReport 0 -page NewsScoutReport
message string:StartupMessageTitle string:StartupMessageText
# The campaign's main task in the quest tracker from the start, with the tip on objectives; a horn
# from the walls, and the music's second section once the first has played its loop.
tracktask holdkorthen.garrison
showtip quendralobjectives
playsound Resources/Sounds/horn.wav -system gui
musicsetsection B
# Two brigades raised by the script: a Korthenian vanguard before the east gate, which marches
# out towards Fellhold, and a Marchman band beside their line.
addbrigade -tag vanguard -pos 686 669 infantryline
addbrigade -faction Marchmen -tag raiders -pos 711 686 infantryline
brigadewalk vanguard 690 676
# The welcome banner, and the question, which waits for the player's answer.
addwindow welcomescene
dialog Yes|No "Take command of the army?" "Quendral"
if Yes
	echo "The commander takes the field."
else
	echo "The commander waits for better days."
endif
removewindow Welcome
delay 500
echo "Half a second of game time has passed: \
good luck, commander."
!echo "The start-up script has finished."
