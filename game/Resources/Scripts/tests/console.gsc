# A try-out of the sound and music commands on the sample campaign; load it from the console with
# "load Resources/Scripts/tests/console.gsc console". Channels are all, music, objects, atmos, gui
# and cutscene; volumes are decibels, 0 full and -80 silent.
# A horn from the walls on the interface's channel, then the drone streamed quietly.
playsound Resources/Sounds/horn.wav -system gui
playsound Resources/Sounds/drone.ogg -stream -volume -6 -tag drone
# The interface a little quieter, the music muted and back, the cavalry's hooves muted.
soundvolume gui -6
mute music on
mute music off
mute objects on class cavalry
# Only the marching feet heard, then every layer back.
solo objects name walkfeet runfeet
mute objects off
# The definitions read again: object sounds, then the environment with the map's regions.
soundreload objects
soundreload atmos
# The music held at its highest, released, and sent to its second section.
musicoverrideintensity high
musicoverrideintensity
musicsetsection B
# The sound groups written to their cache file and read back with the rolloff curves.
savesoundcache
loadsoundcache
# The sound manager's statistics on the standard output.
dump soundstats
