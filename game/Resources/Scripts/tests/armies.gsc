# Test script of the brigade commands on the sample campaign, one line per use; the tests run it
# line by line. Korthen is tagged "korthen", Fellhold "fellhold".
# New brigades: a line by the east gate, its captain, a garrison in Korthen homed there, and a
# Warden band taken captive on being put into Korthen.
addbrigade -tag scouts -pos 686 672 -units 4 -initiative 2 -food 10 infantryline
addbrigade -tag captain -pos 686 672 -initiative 3 -heroics 4 general
addbrigade -tag garrison -container korthen -home 4097 infantryline
addbrigade -tag prisoners -faction Wardens -container 4097 infantryline
# The captain joins the scouts; the scouts' levels are set and raised.
attachleader captain scouts
setlevels scouts 3 2 9 1
expandunit scouts
# The garrison marches out to the gate, and the scouts walk east at a run and wait for the order.
movebrigade garrison -pos 686 671 -dir 1 0
brigadewalk -run scouts 690 676
blockonbrigadeaction scouts move
# The garrison goes back into Korthen; the scouts are selected and ordered into Fellhold.
brigadeenter garrison korthen
select -tag scouts
select -tag garrison -add
setlevels 2 2 2 2
brigadeenter -run scouts fellhold
unitaction scouts Walk
# A direct stop for the garrison, then the prisoners are let go.
processcommand 69633 stop
disbandbrigade prisoners
select
# Tagging by type and city is not settled: the line refuses, so it comes last.
tagbrigade -faction Korthenia -type infantryline -city Korthen newtag
