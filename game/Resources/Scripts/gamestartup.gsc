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
