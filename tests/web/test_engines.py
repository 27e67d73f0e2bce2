#!/usr/bin/python3
"""The page's main checks in the other browser engines: Firefox ESR and
WebKitGTK (the engine family of Safari on iPads). The initial screen, a swing
of ℓ by the mouse, a stroke by a finger, reset and undo, the picture that
Save offers, and a second shared link opened in the board's tab, each as the
Chromium suite checks it."""

import argparse
import os
import struct
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import SiteServer  # noqa: E402
from engines import ENGINES  # noqa: E402
import imagecheck as ic  # noqa: E402
import test_page  # noqa: E402
from test_page import CANVAS_ORIGIN, MEMO, PAGE_SIZE, PageTest, l_at  # noqa: E402

ARGS = None  # set by main()

# What the page offers to download, kept in the page rather than handed to
# the engine's download manager (which would write to the home folder): the
# blob behind each object address, and the name a download link gave it.
KEEP_OFFERED_FILES = """(() => {
  window.offered = [];
  const create = URL.createObjectURL;
  URL.createObjectURL = blob => {
    const url = create.call(URL, blob);
    window.offered.push({url, blob, name: null});
    return url;
  };
  HTMLAnchorElement.prototype.click = function () {
    for (const file of window.offered)
      if (file.url === this.href) file.name = this.download;
  };
  return true;
})()"""

# The first offered file with a name: its name and its first 24 bytes.
OFFERED_FILE = """(async () => {
  const file = window.offered.find(f => f.name);
  if (!file) return null;
  const bytes = new Uint8Array(await file.blob.slice(0, 24).arrayBuffer());
  return [file.name, Array.from(bytes)];
})()"""


class TestEngine(PageTest):
    @classmethod
    def setUpClass(cls):
        cls.server = SiteServer(ARGS.site)
        cls.browser = ENGINES[ARGS.engine](*PAGE_SIZE)
        cls.page = cls.browser.page()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.stop()

    def save(self, image, name):
        super().save(image, f'{ARGS.engine}-{name}')

    # The Chromium suite's own checks (its class is not named here, so that
    # its tests are not run again).
    test_initial_screen_is_the_desktop_boards = \
        test_page.TestBoardPage.test_initial_screen_is_the_desktop_boards
    test_right_press_resets_with_no_browser_menu = \
        test_page.TestBoardPage.test_right_press_resets_with_no_browser_menu
    test_changed_fragment_in_the_open_page = \
        test_page.TestBoardPage.test_changed_fragment_in_the_open_page

    def test_screen_reader_reads_every_control(self):
        """Each control of the Chromium suite's table, read with its role and
        name (the ARIA role names: the drawing's is img, which Firefox's
        computed role calls image)."""
        self.open_board(1024, 768)
        self.page.wait_for("document.querySelectorAll('#reader [role=radio]').length === 12")
        for group in ('直線の色', '太字', '細字'):
            with self.subTest(group=group):
                self.assertEqual(self.page.read_as('radiogroup', group), 1)
        for name, (role, *_) in test_page.READ_AT_START.items():
            with self.subTest(name=name):
                if role == 'image':
                    self.assertEqual(self.page.read_as('img', name) + self.page.read_as('image', name), 1)
                else:
                    self.assertEqual(self.page.read_as(role, name), 1)

    def test_swing_of_l_by_mouse(self):
        self.assert_l_runs_from(self.open_board(), 400)
        self.drag_on_window((408, 173), (448, 173))  # ℓ's top end: canvas (400, 125)
        shot = self.settled()
        self.save(shot, 'swing-of-l')
        self.assert_l_runs_from(shot, 440)
        for y in (200, 300):
            self.assert_no_colour_near(shot, (l_at(400, y), y), ic.WHITE, 'ℓ where it was')

    def test_stroke_by_finger(self):
        self.open_board()
        self.page.evaluate("window.kinds = new Set(); addEventListener('pointerdown',"
                           " e => kinds.add(e.pointerType), true)")
        stroke = (560, 150), (720, 230)
        box = (*map(int, self.geometry.canvas(*stroke[0])), *map(int, self.geometry.canvas(*stroke[1])))
        self.click_window(MEMO, 'finger')
        self.drag_on_window(*[(x + CANVAS_ORIGIN[0], y + CANVAS_ORIGIN[1]) for x, y in stroke], 'finger')
        shot = self.settled()
        if 'touch' not in self.page.evaluate('[...kinds]'):
            self.skipTest(f'{ARGS.engine} here has no touch screen: its finger came as the mouse')
        self.save(shot, 'memo-finger')
        self.assertGreater(ic.count(shot, box, ic.RED), 100, 'red stroke pixels')
        self.assert_colour_near(shot, (640, 190), ic.RED, 'the stroke')

    def test_save_offers_the_picture(self):
        self.open_board()
        self.assertTrue(self.page.evaluate(KEEP_OFFERED_FILES))
        self.page.control_key('s')
        deadline = time.monotonic() + 30
        while not (offered := self.page.evaluate(OFFERED_FILE)) and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertIsNotNone(offered, 'a file offered for download')
        name, head = offered
        self.assertTrue(name.startswith('平行線と線分の比-') and name.endswith('.png'), name)
        head = bytes(int(b) for b in head)
        self.assertEqual(head[:8], b'\x89PNG\r\n\x1a\n')
        self.assertEqual(struct.unpack('>II', head[16:24]), (1612, 1260))

    def test_clipboard_permission_query_is_handled(self):
        """The page asks for the clipboard as the engine allows: a query that
        the engine does not know is answered, not left to reject."""
        self.open_board()
        state = self.page.evaluate("navigator.permissions.query({name: 'clipboard-read'})"
                                   ".then(s => s.state, e => 'rejected: ' + e)")
        self.assertFalse(str(state).startswith('rejected'), state)


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--engine', required=True, choices=sorted(ENGINES))
    parser.add_argument('--site', required=True, help='the built site folder')
    parser.add_argument('--reference', required=True, help="the desktop board's initial screen")
    parser.add_argument('--output', help='where to keep screenshots')
    ARGS, rest = parser.parse_known_args()
    test_page.ARGS = ARGS
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == '__main__':
    main()
