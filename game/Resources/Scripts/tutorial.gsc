# The tutorial's lessons, started by the tutorial scenario as the script "tutorial" (the game
# scene's click on a marked caption moves it on). Each step waits until the player has done what
# its caption asks, then the next begins.
# A flight over the fields to Velmar first, while the welcome is shown.
newscaption string:TutorialWelcome 8
cameraloadpath Resources/data/camerapaths/tutorial.xml
# The camera: dragging and the arrow keys, then the wheel and turning the view.
tutorialpan
tutorialzoomrotate
# The clock: the game starts paused.
tutorialunpause
# Tarvic leaves Velmar and joins the Wardens, who then draw supplies at the fort.
tutorialexit
tutorialmerge
tutorialresupply
# The Wardens take Dravena; its farm and then the town are joined to Velmar by trade routes.
tutorialdravena
tutorialtraderoutefarm
tutorialtraderoutevelmar
# The watchtower north of Velmar is built.
tutorialconstruct velmarwatch
# The Marchmen's band: looking, pausing and attacking.
tutorialpauseattack
newscaption string:TutorialDone 8
