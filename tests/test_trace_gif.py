#!/usr/bin/env python3
"""quelvar-trace --gif read by an independent decoder (Pillow): frame by frame
the same pixels as the PNGs of the same run, one picture per chosen step,
each shown for 30 ms, looping for ever.

Usage: test_trace_gif.py PATH-TO-QUELVAR-TRACE
"""

import os
import subprocess
import sys
import tempfile
import unittest

from PIL import Image, ImageSequence

TRACE = None

# Runs whose frames test what the encoder does between one frame and the
# next: (name, arguments).
RUNS = [
    # Every frame like the one before: each still a picture of its own.
    ("nothing moves", ["--v1", "0", "--v2", "0", "--steps", "40"]),
    # The impact changes both balls, both arrows and both texts at once;
    # later a ball meets a wall.
    ("impact and walls", ["--v1", "6", "--v2", "-6", "--m2", "5", "--e", "0.5", "--steps", "120"]),
    # The heavier ball stops dead at the impact (e = 0), the other one leaves.
    ("one ball stops", ["--v1", "5", "--v2", "-2", "--m1", "3", "--m2", "2", "--e", "0",
                        "--steps", "90"]),
    # Gaps: a frame far from the one before, the balls elsewhere entirely,
    # as the first frame after a Restart is.
    ("frames with gaps", ["--v1", "6", "--v2", "-5", "--m1", "4", "--steps", "300",
                          "--frames", "0,7,30-33,150,299-300"]),
    ("one frame", ["--steps", "10", "--frames", "10"]),
]


def run_trace(args, cwd):
    return subprocess.run([TRACE] + args, cwd=cwd, capture_output=True,
                          env={**os.environ, "LC_ALL": "C.UTF-8"}, timeout=120)


class TraceGif(unittest.TestCase):
    def test_frames_match_the_pngs(self):
        for name, args in RUNS:
            with self.subTest(run=name), tempfile.TemporaryDirectory() as work:
                result = run_trace(args + ["--png-dir", "png", "--gif", "run.gif"], work)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr, b"")
                pngs = sorted(os.listdir(os.path.join(work, "png")))
                self.assertTrue(pngs)
                with Image.open(os.path.join(work, "run.gif")) as gif:
                    self.assertEqual(gif.format, "GIF")
                    self.assertEqual(gif.size, (620, 200))
                    self.assertEqual(gif.info.get("loop"), 0)
                    self.assertEqual(gif.n_frames, len(pngs))
                    for number, (frame, png) in enumerate(zip(ImageSequence.Iterator(gif), pngs)):
                        self.assertEqual(frame.info.get("duration"), 30, f"frame {number}")
                        with Image.open(os.path.join(work, "png", png)) as picture:
                            expected = picture.convert("RGB").tobytes()
                        self.assertTrue(frame.convert("RGB").tobytes() == expected,
                                        f"frame {number} differs from {png}")


if __name__ == "__main__":
    TRACE = os.path.abspath(sys.argv.pop(1))
    unittest.main()
