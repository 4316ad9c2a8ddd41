#!/usr/bin/env python3
# Makes the small sound files of the sample game and of the sound tests: sine tones as WAV files
# (written here, field by field) and as Ogg Vorbis files (encoded by oggenc from vorbis-tools,
# with the comments each file needs). Run it from the project folder; it rewrites the files.
import math
import os
import struct
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def tone(frames, channels, rate, frequencies, amplitude):
    """16-bit little-endian samples; channel c plays frequencies[c % len(frequencies)]."""
    out = bytearray()
    for i in range(frames):
        # A short fade at both ends keeps the tones free of clicks.
        edge = min(1.0, i / 256.0, (frames - 1 - i) / 256.0)
        for c in range(channels):
            f = frequencies[c % len(frequencies)]
            out += struct.pack('<h', int(round(amplitude * edge * math.sin(2 * math.pi * f * i / rate))))
    return bytes(out)


def wave_file(samples, channels, rate, extensible_mask=None):
    block = channels * 2
    if extensible_mask is None:
        fmt = struct.pack('<HHIIHH', 1, channels, rate, rate * block, block, 16)
    else:
        pcm = bytes.fromhex('0100000000001000800000aa00389b71')
        fmt = struct.pack('<HHIIHHHHI', 0xFFFE, channels, rate, rate * block, block, 16, 22, 16,
                          extensible_mask) + pcm
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'data' + struct.pack('<I', len(samples)) + samples
    return b'RIFF' + struct.pack('<I', len(body)) + body


def write(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def ogg(relative, samples, channels, rate, comments):
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, 'source.wav')
        with open(source, 'wb') as f:
            f.write(wave_file(samples, channels, rate))
        target = os.path.join(ROOT, relative)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        command = ['oggenc', '-Q', '-q', '2', '-o', target]
        for comment in comments:
            command += ['-c', comment]
        subprocess.run(command + [source], check=True)


def write_unit_sounds():
    write('game/Resources/Sounds/units/clash.wav', wave_file(tone(2205, 1, 22050, [1200.0, 1500.0], 12000), 1, 22050))
    write('game/Resources/Sounds/units/step.wav', wave_file(tone(1102, 1, 22050, [180.0], 10000), 1, 22050))
    write('game/Resources/Sounds/units/shout.wav', wave_file(tone(4410, 1, 22050, [300.0], 12000), 1, 22050))


def write_object_sounds():
    """The sounds of the sample object sounds (resources/sounds/object sounds.xnt): marching feet
    and hooves, splashes, undergrowth, a turret's creak, its shot and the rewind of its arm, hammer
    blows on stone and wood, and the battle's background. The battle's sounds are mixed into streams of 44,100 Hz mono, so they
    have that format."""
    objects = 'game/Resources/Sounds/objects/'
    write(objects + 'march.wav', wave_file(tone(22050, 1, 22050, [120.0], 9000), 1, 22050))
    write(objects + 'hooves.wav', wave_file(tone(22050, 1, 22050, [95.0], 9000), 1, 22050))
    write(objects + 'rush.wav', wave_file(tone(22050, 1, 22050, [160.0], 9000), 1, 22050))
    write(objects + 'gallop.wav', wave_file(tone(22050, 1, 22050, [130.0], 9000), 1, 22050))
    write(objects + 'splash.wav', wave_file(tone(4410, 1, 22050, [900.0], 9000), 1, 22050))
    write(objects + 'rustle.wav', wave_file(tone(4410, 1, 22050, [1400.0], 6000), 1, 22050))
    write(objects + 'creak.wav', wave_file(tone(11025, 1, 22050, [210.0], 7000), 1, 22050))
    write(objects + 'chisel.wav', wave_file(tone(2205, 1, 22050, [1800.0], 9000), 1, 22050))
    write(objects + 'hammer.wav', wave_file(tone(2205, 1, 22050, [700.0], 9000), 1, 22050))
    write(objects + 'battle.wav', wave_file(tone(13230, 1, 44100, [250.0], 7000), 1, 44100))
    write(objects + 'battlerumble.wav', wave_file(tone(22050, 1, 44100, [45.0], 9000), 1, 44100))
    write(objects + 'turretfire.wav', wave_file(tone(4410, 1, 22050, [140.0, 2200.0], 11000), 1, 22050))
    write(objects + 'turretrewind.wav', wave_file(tone(6615, 1, 22050, [520.0], 7000), 1, 22050))


GUI_SOUND_TYPES = ['buttondefault', 'buttonsmall', 'link', 'newsgood', 'newsneutral', 'newsbad',
                   'newsquestcomplete', 'newsunitcomplete', 'alertlowfood', 'alertunderattack',
                   'alertenemysighted', 'commandselect', 'commanddefault', 'commandsprint',
                   'commandwaypoint', 'commanderror']


MUSIC_SEGMENTS = [
    # (file, seconds, frequencies): themes of 16 s and percussion and fills of 8 s, one bar each.
    ('a_theme_calm', 16, [220.0]), ('a_theme_high', 16, [330.0]), ('a_perc_low', 8, [55.0]),
    ('a_perc_high', 8, [82.5]), ('b_theme_calm', 16, [247.0]), ('b_perc_mid', 8, [61.7]),
    ('fill_low', 8, [440.0, 660.0]),
]


def write_music_sounds():
    """The music segments of the sample composer (resources/sounds/composer.xnt), low-rate mono."""
    for name, seconds, frequencies in MUSIC_SEGMENTS:
        write('game/Resources/Sounds/music/%s.wav' % name,
              wave_file(tone(8000 * seconds, 1, 8000, frequencies, 5000), 1, 8000))


def write_design_sounds():
    """The sounds of the sample sound design (Resources/Sounds/SoundsGroups.xnt): three wind tones
    for the wildcard groups, a campfire crackle, the surf and birds of the atmosphere and one short
    tone per GUI sound type."""
    for k in range(3):
        write('game/Resources/Sounds/ambient/wind%02d.wav' % (k + 1),
              wave_file(tone(4410, 1, 22050, [150.0 + 40.0 * k], 6000), 1, 22050))
    write('game/Resources/Sounds/ambient/campfire.wav', wave_file(tone(2205, 1, 22050, [90.0, 95.0], 7000), 1, 22050))
    # The atmosphere's surf (looping, placed in 3-D) and bird calls (single, now and then).
    write('game/Resources/Sounds/ambient/surf.wav', wave_file(tone(11025, 1, 22050, [70.0, 73.0], 7000), 1, 22050))
    write('game/Resources/Sounds/ambient/birds.wav', wave_file(tone(4410, 1, 22050, [2400.0], 5000), 1, 22050))
    write_music_sounds()
    for k, name in enumerate(GUI_SOUND_TYPES):
        write('game/Resources/Sounds/gui/%s.wav' % name,
              wave_file(tone(1764, 1, 22050, [500.0 + 50.0 * k], 12000), 1, 22050))


def write_bench_sounds():
    ogg('tests/data/sound/tone_stereo44100_3s.ogg', tone(3 * 44100, 2, 44100, [220.0, 277.0], 8000), 2, 44100,
        ['DATE=2026-12-29 13:00'])


def main():
    # The sample game's own sounds.
    write('game/Resources/Sounds/click.wav', wave_file(tone(2205, 1, 44100, [1000.0], 12000), 1, 44100))
    write('game/Resources/Sounds/chime.wav', wave_file(tone(11025, 2, 44100, [660.0, 880.0], 9000), 2, 44100))
    write('game/Resources/Sounds/horn.wav',
          wave_file(tone(5512, 2, 44100, [220.0, 330.0], 9000), 2, 44100, extensible_mask=3))
    # The sounds of the sample units' sound groups (Resources/Sounds/SoundsGroups.xnt).
    write_unit_sounds()
    write_design_sounds()
    write_object_sounds()
    ogg('game/Resources/Sounds/drone.ogg', tone(44100, 2, 44100, [110.0, 165.0], 8000), 2, 44100,
        ['DATE=2026-12-19 05:00'])

    # Test inputs of the Ogg-to-WAV cache.
    mono = tone(4410, 1, 22050, [440.0], 8000)
    ogg('tests/data/sound/date_mono22050.ogg', mono, 1, 22050, ['DATE=2008-05-01 12:00'])
    ogg('tests/data/sound/changed_mono22050.ogg', mono, 1, 22050, ['DATE=2009-06-02 13:30'])
    ogg('tests/data/sound/odd_stereo44100.ogg', tone(8820, 2, 44100, [440.0, 550.0], 8000), 2, 44100,
        ['DATE=2008-05-01 12:0'])
    ogg('tests/data/sound/nocomment.ogg', mono, 1, 22050, [])
    # The three-second music-like Ogg that the playsound benchmark loads and decodes.
    write_bench_sounds()


if __name__ == '__main__':
    main()
