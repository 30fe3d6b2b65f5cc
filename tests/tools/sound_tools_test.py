"""The sound renderer and the sound meter, run as the build runs them, on small sources made here."""

import os
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.environ.get("REZ_SOUND_TOOLS", os.path.join(os.path.dirname(__file__), "..", "..", "tools", "sound"))
sys.path.insert(0, TOOLS)
from soundlevels import measure  # noqa: E402

LOOP_TUNE = """X:1
T:two bars
% kind: music
% loop: 2 bars
M:4/4
L:1/8
Q:1/4=120
K:C
V:melody
%%MIDI program 0
c2 e2 g2 c'2 | g4 e4 |
"""


def tool(name, *args):
    return subprocess.run([os.path.join(TOOLS, name), *args], capture_output=True, text=True, check=False)


class SoundToolsTest(unittest.TestCase):
    def setUp(self):
        self._folder = tempfile.TemporaryDirectory()
        self.folder = self._folder.name

    def tearDown(self):
        self._folder.cleanup()

    def path(self, name):
        return os.path.join(self.folder, name)

    def write(self, name, text):
        with open(self.path(name), "w", encoding="utf-8") as file:
            file.write(text)
        return self.path(name)

    def test_a_loop_lasts_its_bars_joins_smoothly_and_renders_the_same_bytes_twice(self):
        source = self.write("tune.abc", LOOP_TUNE)
        first, second = self.path("first.mp3"), self.path("second.mp3")
        for output in (first, second):
            done = tool("render-sound", source, output)
            self.assertEqual(done.returncode, 0, done.stderr)

        levels = measure(first)
        # Two bars of 4/4 at 120 beats a minute, to the sample once the encoder's padding is dropped.
        self.assertAlmostEqual(levels.seconds, 4.0, places=3)
        self.assertAlmostEqual(levels.lufs, -22.0, delta=0.5)
        self.assertLess(levels.peak_db, -1.0)
        self.assertEqual(levels.clipped, 0)
        self.assertLess(levels.join_ratio, 1.0)
        with open(first, "rb") as one, open(second, "rb") as two:
            self.assertEqual(one.read(), two.read())

    def test_the_meter_flags_the_file_that_clips_and_only_that_one(self):
        sounds = self.path("sounds")
        os.mkdir(sounds)
        for name, gain in (("clean", "-6"), ("loud", "+6")):
            wav = self.path(f"{name}.wav")
            subprocess.run(["sox", "-R", "-V0", "-n", "-r", "44100", "-c", "2", wav, "synth", "0.5", "sine", "440",
                            "gain", gain], check=True)
            subprocess.run(["lame", "--quiet", wav, os.path.join(sounds, f"{name}.mp3")], check=True)

        done = tool("measure-sounds", sounds)

        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        lines = {line.split()[0]: line for line in done.stdout.splitlines()[1:]}
        self.assertIn("CLIPS", lines["loud.mp3"])
        self.assertNotIn("CLIPS", lines["clean.mp3"])
        self.assertEqual(lines["clean.mp3"].split()[1], "0.50")

    def test_a_bad_source_fails_and_leaves_no_output(self):
        cases = {
            "an effect that reads a file": ("bad.recipe", "layer synth 0.1 sine 440 : noiseprof\n"),
            "a word that names a path": ("bad.recipe", "layer synth 0.1 sine 440 : gain /etc/passwd\n"),
            "a tune beside nothing": ("bad.recipe", "abc ../elsewhere.abc\n"),
            "a recipe without layers": ("bad.recipe", "kind effect\n"),
            "a bar one beat too long": ("bad.abc", "X:1\nM:4/4\nL:1/4\nQ:1/4=100\nK:C\nc d e f | c d e f g |\n"),
            "an unknown kind": ("bad.abc", "X:1\n% kind: noise\nM:4/4\nL:1/4\nQ:1/4=100\nK:C\nc d e f |\n"),
        }
        for index, (case, (name, text)) in enumerate(cases.items()):
            with self.subTest(case):
                output = self.path(f"bad{index}.mp3")
                done = tool("render-sound", self.write(name, text), output)
                self.assertEqual(done.returncode, 1)
                self.assertTrue(done.stderr.startswith("render-sound: "), done.stderr)
                self.assertFalse(os.path.exists(output))
                self.assertFalse(os.path.exists(output + ".part"))


if __name__ == "__main__":
    unittest.main()
