#!/usr/bin/python3
"""The board's web page in headless Chromium, driven as a teacher drives it:
mouse and finger on the served page, checked by the pixels it shows."""

import argparse
import base64
import io
import math
import os
import shutil
import sys
import tempfile
import time
import unittest
from pathlib import Path

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Chromium, SiteServer  # noqa: E402
import imagecheck as ic  # noqa: E402

BOARD_SIZE = (822, 687)
# The page the suite opens: the board at its own size, with room beside it
# for the command bar (on a page of the board's own shape the board would
# give up some of its size to it).
PAGE_SIZE = (1000, 687)
CANVAS_ORIGIN = (8, 48)  # the canvas's top left corner in the window
# Controls, by the middle of each, in window pixels.
MEMO = (500, 24)
LINES = (292, 24)
RESET = (176, 24)
END = (780, 24)

ARGS = None  # set by main()


class Geometry:
    """Where a point of the board's window lies on a page of this size: the
    board is scaled uniformly to fit and centred, as in full screen, unless
    the command bar beside it needs room and moves it left (found on the page
    by locate()). Each control, the canvas among them, is placed at whole
    pixels; the canvas's view is scaled exactly from its corner.

    On a page taller than wide the layout's controls stand above the canvas
    and the command bar below it: the canvas keeps its place across (the
    board at the page's width) and locate() finds it down the page; only
    the canvas's points are known then, not the layout's controls."""

    def __init__(self, width, height):
        self.scale = min(width / BOARD_SIZE[0], height / BOARD_SIZE[1])
        self.left = (width - BOARD_SIZE[0] * self.scale) / 2
        self.top = (height - BOARD_SIZE[1] * self.scale) / 2
        self.centred_left = self.left
        self.upright = height > width

    def locate(self, shot):
        """The board's left edge from the canvas's left edge, in a row across
        the canvas's middle, no further left than the screen's edge; the
        centred place where the row shows no canvas (yet). Upright, the
        canvas's top edge, from the top down the page's middle."""
        if self.upright:
            column = shot.width // 2
            for y in range(shot.height):
                if ic.near(shot, column, y, ic.BOARD, radius=0, tolerance=0):
                    self.top = y - CANVAS_ORIGIN[1] * self.scale
                    return
            return
        row = int(self.window(0, CANVAS_ORIGIN[1] + 315)[1])
        self.left = self.centred_left
        for x in range(int(self.centred_left + CANVAS_ORIGIN[0] * self.scale) + 2):
            if ic.near(shot, x, row, ic.BOARD, radius=0, tolerance=0):
                self.left = x - CANVAS_ORIGIN[0] * self.scale
                return

    def window(self, x, y):
        return (self.left + x * self.scale, self.top + y * self.scale)

    def canvas(self, x, y):
        left, top = (math.floor(v + 0.5) for v in self.window(*CANVAS_ORIGIN))
        return (left + x * self.scale, top + y * self.scale)


def l_at(top_x, y):
    """x of the transversal ℓ at height y, its top end at (top_x, 125), turned
    about its crossing with q at (250, 350)."""
    return 250 + (top_x - 250) * (350 - y) / (350 - 125)


# The PNG on the browser's clipboard as a data URL, or null while it holds none.
CLIPBOARD_PNG = """navigator.clipboard.read().then(async items => {
  const item = items.find(i => i.types.includes('image/png'));
  if (!item) return null;
  const blob = await item.getType('image/png');
  return await new Promise(done => {
    const reader = new FileReader();
    reader.onload = () => done(reader.result);
    reader.readAsDataURL(blob);
  });
}, () => null)"""


# Counts the frames that the page puts into its canvas.
COUNT_PUTS = """window.boardPuts = 0;
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (...args) {
  window.boardPuts += 1;
  return put.apply(this, args);
};"""


# Every behaviour works alike by each of them.
DEVICES = ('mouse', 'finger', 'pen')


class PageTest(unittest.TestCase):
    """One browser and one server for the suite; each test opens the page afresh."""

    @classmethod
    def setUpClass(cls):
        cls.server = SiteServer(ARGS.site)
        cls.browser = Chromium(*PAGE_SIZE)
        cls.page = cls.browser.page()

    @classmethod
    def tearDownClass(cls):
        cls.page.close()
        cls.browser.close()
        cls.server.stop()

    def open_board(self, width=PAGE_SIZE[0], height=PAGE_SIZE[1], page=None, url=None):
        page = page or self.page
        page.set_viewport(width, height)
        page.navigate(url or self.server.url)
        self.geometry = Geometry(width, height)
        return self.wait_for_board(page)

    def wait_for_board(self, page=None):
        """The screenshot once the board's first frame is up and the page is still."""
        page = page or self.page
        page.wait_for("document.getElementById('board').style.display === 'block'")
        canvas = self.geometry.canvas(100, 100)
        margin = self.geometry.window(4, 100)
        last = None
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            shot = page.screenshot()
            self.geometry.locate(shot)
            canvas = self.geometry.canvas(100, 100)
            margin = self.geometry.window(4, 100)
            if (ic.near(shot, *canvas, ic.BOARD, radius=0, tolerance=0)
                    and ic.near(shot, *margin, ic.WINDOW, radius=0, tolerance=0)
                    and last is not None and list(shot.getdata()) == list(last.getdata())):
                return shot
            last = shot
            time.sleep(0.2)
        raise TimeoutError('the board never showed')

    def settled(self, page=None):
        """The screenshot once the board has painted what the last input did."""
        page = page or self.page
        page.evaluate('new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))')
        last = page.screenshot()
        for _ in range(50):
            time.sleep(0.1)
            shot = page.screenshot()
            if list(shot.getdata()) == list(last.getdata()):
                return shot
            last = shot
        return last

    def save(self, image, name):
        if ARGS.output:
            os.makedirs(ARGS.output, exist_ok=True)
            image.save(os.path.join(ARGS.output, name + '.png'))

    # What the screen shows, in canvas pixels at this page's scale.
    def assert_colour_near(self, shot, canvas_point, colour, message):
        x, y = self.geometry.canvas(*canvas_point)
        self.assertTrue(ic.near(shot, x, y, colour, radius=2), f'{message} at canvas {canvas_point}')

    def assert_no_colour_near(self, shot, canvas_point, colour, message):
        x, y = self.geometry.canvas(*canvas_point)
        self.assertFalse(ic.near(shot, x, y, colour, radius=1), f'{message} at canvas {canvas_point}')

    def assert_l_runs_from(self, shot, top_x):
        """ℓ lies where it should to within a fraction of a page pixel, in rows
        where nothing else is near it."""
        g = self.geometry
        for y in (200, 230, 400, 440, 540):
            row = int(g.canvas(0, y)[1])
            # The height of the row's pixel centres on the canvas.
            canvas_y = (row + 0.5 - g.canvas(0, 0)[1]) / g.scale
            expected = g.canvas(l_at(top_x, canvas_y), canvas_y)[0]
            found = ic.white_line_centre(shot, row, expected - 6 * g.scale, expected + 6 * g.scale)
            self.assertIsNotNone(found, f'ℓ with its top at {top_x}, at canvas y {y}')
            self.assertAlmostEqual(found, expected, delta=0.5,
                                   msg=f'ℓ with its top at {top_x}, at canvas y {y}')

    def assert_board_fits_the_page(self, shot):
        """The canvas's edges lie where the scale and the centring put them:
        its corner at a whole pixel, its size the scaled canvas's rounded up."""
        g = self.geometry
        middle_x, middle_y = g.canvas(403, 315)
        left, top = g.canvas(0, 0)
        right, bottom = left + math.ceil(806 * g.scale), top + math.ceil(630 * g.scale)
        margin = 4 * g.scale
        for along, at, start, end, expected in (
                ('x', middle_y, left - margin, left + margin, left),
                ('x', middle_y, right + margin, right - margin, right),
                ('y', g.window(700, 0)[0], top - margin, top + margin, top),
                ('y', middle_x, bottom + margin, bottom - margin, bottom)):
            found = ic.window_to_board_edge(shot, along, at, start, end)
            self.assertAlmostEqual(found, expected, delta=0.5, msg=f'the canvas edge along {along}')

    # device: 'mouse', 'finger' or 'pen'.
    def drag_on_window(self, start, end, device='mouse', page=None):
        page = page or self.page
        start, end = self.geometry.window(*start), self.geometry.window(*end)
        if device == 'finger':
            page.touch_drag(start, end)
        else:
            page.drag(start, end, pointer=device)

    def click_window(self, point, device='mouse'):
        x, y = self.geometry.window(*point)
        if device == 'finger':
            self.page.touch_drag((x, y), (x, y), steps=0)
        else:
            self.page.click(x, y, pointer=device)


class TestBoardPage(PageTest):
    def test_initial_screen_is_the_desktop_boards(self):
        shot = self.open_board()
        self.save(shot, 'initial-screen')
        self.assert_board_fits_the_page(shot)
        # The board's part of the page, up to the canvas's right edge: the
        # command bar stands in the layout's margin beyond it.
        left, top = int(self.geometry.left), int(self.geometry.top)
        width = CANVAS_ORIGIN[0] + 806
        board = shot.crop((left, top, left + width, top + BOARD_SIZE[1]))
        reference = Image.open(ARGS.reference).crop((0, 0, width, BOARD_SIZE[1]))
        in_place, unmatched = ic.compare(board, reference)
        self.assertLess(in_place, 0.005, 'share of pixels unlike the desktop board in place')
        self.assertLess(unmatched, 60, 'pixels unlike the desktop board even one pixel away')

    def test_board_is_put_on_the_page_once_as_it_opens(self):
        """The page puts the board into its canvas once as it opens, and not
        again while nothing on it changes."""
        script = self.page.send('Page.addScriptToEvaluateOnNewDocument', source=COUNT_PUTS)['identifier']
        try:
            self.page.navigate('about:blank')
            self.open_board()
            time.sleep(1)
            self.assertEqual(self.page.evaluate('window.boardPuts'), 1)
        finally:
            self.page.send('Page.removeScriptToEvaluateOnNewDocument', identifier=script)

    def test_browser_without_simd_is_told(self):
        """A browser whose WebAssembly lacks SIMD (Safari before 16.4) gets a
        page that says what the board needs, not a blank one."""
        script = self.page.send('Page.addScriptToEvaluateOnNewDocument',
                                source='WebAssembly.validate = () => false;')['identifier']
        try:
            self.page.set_viewport(*PAGE_SIZE)
            self.page.navigate(self.server.url)
            self.page.wait_for("document.getElementById('unsupported').style.display === 'block'")
            self.assertIn('SIMD', self.page.evaluate(
                "document.getElementById('unsupported').textContent"))
            self.assertEqual(self.page.evaluate("getComputedStyle(board).display"), 'none')
            self.assertEqual(self.page.evaluate("typeof Module === 'object' && !!Module.calledRun"),
                             False, 'the board never started')
        finally:
            self.page.send('Page.removeScriptToEvaluateOnNewDocument', identifier=script)

    def test_page_title_and_installable_app(self):
        self.open_board()
        self.assertEqual(self.page.evaluate('document.title'), '平行線と線分の比 (by j.Moravi)')
        manifest = self.page.send('Page.getAppManifest')
        self.assertEqual(manifest.get('errors'), [])
        errors = self.page.send('Page.getInstallabilityErrors')['installabilityErrors']
        self.assertEqual(errors, [])

    def test_swing_of_l(self):
        for device in DEVICES:
            with self.subTest(device=device):
                self.assert_l_runs_from(self.open_board(), 400)
                # Its top end: canvas (400, 125).
                self.drag_on_window((408, 173), (448, 173), device)
                shot = self.settled()
                self.save(shot, 'swing-of-l-' + device)
                self.assert_l_runs_from(shot, 440)
                for y in (200, 300):
                    self.assert_no_colour_near(shot, (l_at(400, y), y), ic.WHITE, 'ℓ where it was')

    def test_memo_stroke(self):
        for device in DEVICES:
            with self.subTest(device=device):
                self.open_board()
                stroke = (560, 150), (720, 230)
                box = (*map(int, self.geometry.canvas(*stroke[0])),
                       *map(int, self.geometry.canvas(*stroke[1])))
                # One tap turns memo mode on; a tap that also arrived as a
                # mouse click would turn it off again.
                self.click_window(MEMO, device)
                self.drag_on_window(*[(x + CANVAS_ORIGIN[0], y + CANVAS_ORIGIN[1])
                                      for x, y in stroke], device)
                shot = self.settled()
                self.save(shot, 'memo-' + device)
                self.assertGreater(ic.count(shot, box, ic.RED), 100, 'red stroke pixels')
                self.assert_colour_near(shot, (640, 190), ic.RED, 'the stroke')

    def test_finger_taps_beside_the_pens(self):
        """A finger's tap a few pixels off 黄 of either pen row chooses that
        row's 黄: the thick row's above it, the thin row's below it."""
        self.open_board()
        self.click_window(MEMO, 'finger')
        counts = []
        # 黄's widgets: (600, 8) and (600, 24), 57 x 17, in the window's layout.
        for row, tap in (('thick', (628, 4)), ('thin', (628, 44))):
            self.click_window(tap, 'finger')
            top = 170 if row == 'thick' else 260
            stroke = (560, top), (720, top)
            self.drag_on_window(*[(x + CANVAS_ORIGIN[0], y + CANVAS_ORIGIN[1])
                                  for x, y in stroke], 'finger')
            shot = self.settled()
            self.save(shot, 'pen-row-' + row)
            box = (*map(int, self.geometry.canvas(550, top - 10)),
                   *map(int, self.geometry.canvas(730, top + 10)))
            counts.append(ic.count(shot, box, ic.YELLOW))
            self.assertEqual(ic.count(shot, box, ic.RED), 0, f'the {row} row wrote red')
        thick, thin = counts
        self.assertGreater(thin, 100, 'yellow pixels of the thin stroke')
        self.assertGreater(thick, 1.5 * thin, 'the thick stroke against the thin one')

    def test_ipad_finger_undoes_a_reset(self):
        """On an iPad's page (1024 x 768, touch only), a finger's tap on
        初期画面 resets a swung ℓ, and a tap on 元に戻す, the first button of
        the command bar down the right of the canvas, brings it back."""
        self.page.send('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=5)
        try:
            initial = self.open_board(1024, 768)
            self.save(initial, 'page-1024x768')
            g = self.geometry
            self.assertLess(g.left, g.centred_left, 'the board moved left to make room')
            # ℓ's top end, 45 whole page pixels right: a touch's position
            # reaches the board in whole pixels.
            start = tuple(round(v) for v in g.canvas(400, 125))
            top_x = 400 + 45 / g.scale
            self.page.touch_drag(start, (start[0] + 45, start[1]))
            self.assert_l_runs_from(self.settled(), top_x)
            self.click_window(RESET, 'finger')
            shot = self.settled()
            self.assert_l_runs_from(shot, 400)
            left, top = map(int, g.canvas(0, 0))
            canvas = (left, top, left + int(806 * g.scale), top + int(630 * g.scale))
            # (A line drawn again over a part repainted at this scale may
            # differ from the first paint by a level or two of its edges.)
            in_place, unmatched = ic.compare(shot.crop(canvas), initial.crop(canvas))
            self.assertEqual((in_place, unmatched), (0.0, 0), 'the canvas as it opened')
            right, top = g.canvas(806, 0)
            self.page.touch_drag((right + 30, top + 22), (right + 30, top + 22), steps=0)
            shot = self.settled()
            self.save(shot, 'ipad-reset-undone')
            self.assert_l_runs_from(shot, top_x)
        finally:
            self.page.send('Emulation.setTouchEmulationEnabled', enabled=False)

    def test_upright_ipad_page(self):
        """On an iPad's page upright (768 x 1024, touch only) the canvas is as
        wide as the page less its margins, the layout's controls stand in
        rows above it at a finger's size and the command bar below it; a
        finger's tap on 方眼, メモ, 太字 黄 and 元に戻す does what it does in
        the layout."""
        self.page.send('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=5)
        try:
            initial = self.open_board(768, 1024)
            self.save(initial, 'page-768x1024')
            g = self.geometry
            self.assert_board_fits_the_page(initial)
            left, top = map(round, g.canvas(0, 0))
            self.assertEqual(left, 7, "the canvas's left margin")
            self.assertEqual(ic.window_to_board_edge(initial, 'x', top + 300, 768 - 2, 700), 761,
                             "the canvas's right edge")

            def tap(x, y):
                self.page.touch_drag((x, y), (x, y), steps=0)
                return self.settled()

            def canvas_box(x0, y0, x1, y1):
                return (*map(int, g.canvas(x0, y0)), *map(int, g.canvas(x1, y1)))

            # 方眼, in the first row above the canvas: the grid's dark lines
            # over a bare stretch of the board.
            bare = canvas_box(500, 30, 780, 110)
            dark = (0, 0, 0)
            self.assertEqual(ic.count(initial, bare, dark), 0)
            shot = tap(261, 102)
            self.assertGreater(ic.count(shot, bare, dark), 200, 'the grid after a tap on 方眼')
            # メモ and the thick row's 黄 in the rows below it, then a stroke.
            tap(427, 173)
            tap(583, 173)
            stroke = canvas_box(550, 160, 730, 180)
            self.page.touch_drag(g.canvas(560, 170), g.canvas(720, 170))
            shot = self.settled()
            self.save(shot, 'upright-stroke')
            self.assertGreater(ic.count(shot, stroke, ic.YELLOW), 300, 'the thick yellow stroke')
            # 元に戻す, the command bar's first button below the canvas.
            shot = tap(45, 920)
            self.assertEqual(ic.count(shot, stroke, ic.YELLOW), 0, 'the stroke taken back')
            self.assertGreater(ic.count(shot, bare, dark), 200, 'the grid still on')
        finally:
            self.page.send('Emulation.setTouchEmulationEnabled', enabled=False)

    def test_straight_line(self):
        shot = self.open_board()
        start, end = (450, 585), (780, 615)
        middle = ((start[0] + end[0]) / 2, (start[1] + end[1]) / 2)
        self.assert_no_colour_near(shot, middle, ic.WHITE, 'a line before any is drawn')
        self.click_window(LINES)
        self.drag_on_window(*[(x + CANVAS_ORIGIN[0], y + CANVAS_ORIGIN[1]) for x, y in (start, end)])
        shot = self.settled()
        self.save(shot, 'straight-line')
        for t in (0.25, 0.5, 0.75):
            point = (start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)
            self.assert_colour_near(shot, point, ic.WHITE, 'the straight line')

    def test_right_press_resets_with_no_browser_menu(self):
        initial = self.open_board()
        self.page.evaluate("window.menus = []; window.addEventListener('contextmenu',"
                           " e => window.menus.push(e.defaultPrevented))")
        self.click_window(MEMO)
        self.drag_on_window((560, 200), (700, 260))
        self.drag_on_window((408, 173), (448, 173))  # memo mode: a stroke, not a swing
        self.assertNotEqual(list(self.settled().getdata()), list(initial.getdata()))
        x, y = self.geometry.canvas(600, 400)
        written = self.settled()
        self.page.press(x, y, 'right')
        self.page.release(x, y, 'right')
        shot = self.settled()
        self.save(shot, 'right-press-reset')
        # The canvas as it first was. (The option buttons keep their choice,
        # as on the desktop.)
        left, top = map(int, self.geometry.canvas(0, 0))
        canvas = (left, top, left + 806, top + 630)
        self.assertEqual(list(shot.crop(canvas).getdata()), list(initial.crop(canvas).getdata()),
                         'the initial canvas again')
        menus = self.page.evaluate('window.menus')
        self.assertTrue(menus, 'the right press asked for a context menu')
        self.assertTrue(all(menus), "the browser's context menu was not held back")

        # Undo gives the writing back, as on the desktop.
        self.page.control_key('z')
        shot = self.settled()
        self.save(shot, 'reset-undone')
        # (Its edges may differ by a level where the writing is drawn afresh.)
        in_place, unmatched = ic.compare(shot.crop(canvas), written.crop(canvas))
        self.assertLess(in_place, 0.001, 'share of the canvas unlike the writing before the reset')
        self.assertLess(unmatched, 20, 'pixels unlike the writing before the reset, even one away')
        self.assertGreater(ic.count(shot, (560, 200, 700, 260), ic.RED), 100, 'the stroke back')

    def test_windows_over_the_board_leave_nothing_behind(self):
        """The board's menu and the about box open over the board, and once
        they are closed the page shows the board exactly as before."""
        initial = self.open_board()
        # The window's margin left of the canvas, high enough for the menu,
        # whose entries are a finger's height, to open below it.
        beside = self.geometry.window(3, 100)
        self.page.press(*beside, 'right')
        self.page.release(*beside, 'right')
        menu = self.settled()
        self.save(menu, 'menu')
        under_menu = (int(beside[0]) + 4, int(beside[1]) + 4, int(beside[0]) + 80, int(beside[1]) + 60)
        self.assertGreater(ic.count_changed(menu, initial, under_menu), 1000, 'the menu shown')

        self.page.key('ArrowUp', 38)  # its last command: このソフトについて…
        self.page.key('Enter', 13)
        about = self.settled()
        self.save(about, 'about')
        middle = (300, 250, 520, 430)
        self.assertGreater(ic.count_changed(about, initial, middle), 1000, 'the about box shown')
        self.assertEqual(ic.count_changed(about, initial, under_menu), 0, 'the menu gone')

        self.page.key('Escape', 27)
        closed = self.settled()
        self.save(closed, 'about-closed')
        self.assertEqual(list(closed.getdata()), list(initial.getdata()), 'the board as before')

    def test_shared_link_opens_the_figure(self):
        """A link that "共有" gives opens the board with the teacher's figure: ℓ's
        top end at 440 as after a swing. A fragment that is no figure opens
        the initial board under a notice that Esc closes, and nothing of it
        reaches the page."""
        self.page.send('Page.enable')
        for fragment, top_x in (('figure=1,275,350,500,440,125,60,575,250,125,400,575', 440),
                                ('figure=1,<img src=x onerror=alert(1)>', 400)):
            with self.subTest(fragment=fragment):
                # From another page, so that the fragment is not a move within this one.
                self.page.navigate('about:blank')
                self.page.events.clear()
                shot = self.open_board(url=self.server.url + '#' + fragment)
                if top_x == 440:
                    self.save(shot, 'shared-link')
                else:
                    # No title bar of Qt's, with Qt's own icon (green as no
                    # pixel of the board is).
                    self.assertFalse((65, 205, 82) in set(shot.convert('RGB').getdata()),
                                     "Qt's icon on the notice")
                    self.page.key('Escape', 27)
                    closed = self.settled()
                    self.assertNotEqual(list(closed.getdata()), list(shot.getdata()),
                                        'a notice over the board, closed by Esc')
                    shot = closed
                self.assert_l_runs_from(shot, top_x)
                self.assertEqual(self.page.evaluate('document.images.length'), 0)
                self.page.send('Runtime.evaluate', expression='0')  # takes in what has arrived
                self.assertFalse([e for e in self.page.events
                                  if e.get('method') == 'Page.javascriptDialogOpening'])

    def save_into(self, folder):
        """"画像を保存…" by Ctrl+S, downloads going to the folder: the PNGs there."""
        self.page.allow_downloads(folder)
        self.page.control_key('s')
        deadline = time.monotonic() + 30
        while not (pictures := list(folder.glob('*.png'))) and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(len(pictures), 1, 'one PNG downloaded')
        return pictures

    def test_save_downloads_the_picture(self):
        self.open_board()
        folder = Path(tempfile.mkdtemp(prefix='board-downloads-'))
        try:
            pictures = self.save_into(folder)
            self.assertTrue(pictures[0].name.startswith('平行線と線分の比-'), pictures[0].name)
            with Image.open(pictures[0]) as picture:
                self.assertEqual(picture.format, 'PNG')
                self.assertEqual(picture.size, (1612, 1260))
        finally:
            shutil.rmtree(folder)

    def test_saved_picture_opens_again_as_the_board(self):
        """The downloaded picture is the lesson: 開く… (Ctrl+O) takes it through
        the browser's file picker and gives back the board as saved. (The
        picker of a file input, as Firefox and Safari show it: the DevTools
        protocol cannot answer Chromium's file-system picker.)"""
        no_file_system_picker = self.page.send(
            'Page.addScriptToEvaluateOnNewDocument',
            source='delete window.showOpenFilePicker;')['identifier']
        self.open_board()
        self.drag_on_window((408, 173), (448, 173))
        self.settled()
        folder = Path(tempfile.mkdtemp(prefix='board-lesson-'))
        try:
            pictures = self.save_into(folder)

            self.page.navigate('about:blank')
            self.assert_l_runs_from(self.open_board(), 400)
            self.page.send('Page.enable')
            self.page.send('Page.setInterceptFileChooserDialog', enabled=True)
            self.page.events.clear()
            self.page.control_key('o')
            chooser = self.page.wait_for_event('Page.fileChooserOpened')
            self.page.send('DOM.setFileInputFiles', files=[str(pictures[0])],
                           backendNodeId=chooser['params']['backendNodeId'])
            deadline = time.monotonic() + 30
            while time.monotonic() < deadline:
                shot = self.settled()
                if ic.near(shot, *self.geometry.canvas(l_at(440, 300), 300), ic.WHITE, radius=1):
                    break
            self.save(shot, 'opened-lesson')
            self.assert_l_runs_from(shot, 440)
        finally:
            self.page.send('Page.setInterceptFileChooserDialog', enabled=False)
            self.page.send('Page.removeScriptToEvaluateOnNewDocument',
                           identifier=no_file_system_picker)
            shutil.rmtree(folder)

    def test_copy_puts_the_picture_on_the_clipboard(self):
        """Ctrl+C puts the picture that Save writes on the browser's
        clipboard, for any program on the machine to paste."""
        shown = self.open_board()
        origin = self.server.url.rstrip('/')
        # The clipboard takes writing only from a page that has the focus,
        # and gives back what it holds only with a permission.
        self.page.send('Emulation.setFocusEmulationEnabled', enabled=True)
        try:
            # Emptied first, so that no picture from before can pass for this one.
            self.assertIsNone(self.with_clipboard_permission(
                origin, "navigator.clipboard.writeText('').then(() => " + CLIPBOARD_PNG + ")"),
                'the clipboard emptied')
            self.page.control_key('c')
            deadline = time.monotonic() + 30
            while ((copied := self.with_clipboard_permission(origin, CLIPBOARD_PNG)) is None
                   and time.monotonic() < deadline):
                time.sleep(0.2)
            self.assertIsNotNone(copied, 'a PNG on the clipboard')
        finally:
            self.page.send('Browser.resetPermissions')
            self.page.send('Emulation.setFocusEmulationEnabled', enabled=False)
        picture = Image.open(io.BytesIO(base64.b64decode(copied.split(',', 1)[1])))
        self.assertEqual(picture.format, 'PNG')
        self.assertEqual(picture.size, (1612, 1260))
        # The canvas as the page shows it, drawn at twice its size.
        canvas = tuple(round(v) for v in (*self.geometry.canvas(0, 0), *self.geometry.canvas(806, 630)))
        halved = picture.convert('RGB').resize((806, 630), Image.BOX)
        in_place, _ = ic.compare(halved, shown.crop(canvas))
        # (A blank board would differ in 3 % of the pixels.)
        self.assertLess(in_place, 0.01, 'share of the picture unlike the canvas shown')

    def with_clipboard_permission(self, origin, expression):
        """The expression's value, evaluated with the permission that a script
        needs to use the clipboard; the board's own writing, on a key press,
        is tested without it."""
        self.page.send('Browser.grantPermissions', permissions=['clipboardReadWrite'], origin=origin)
        try:
            return self.page.evaluate(expression)
        finally:
            self.page.send('Browser.resetPermissions')

    def test_resized_page(self):
        self.open_board()
        for size in ((1400, 900), (600, 1000), (1000, 687)):
            with self.subTest(size=size):
                self.page.set_viewport(*size)
                self.geometry = Geometry(*size)
                self.page.evaluate("document.getElementById('reopen').click", awaited=False)
                shot = self.wait_for_board()
                self.save(shot, f'resized-{size[0]}x{size[1]}')
                # Bands in the window's colour beside the scaled board, or above and below it,
                # looked at below the command bar that stands in the band on the right.
                # (Upright, the bands above and below hold the controls.)
                left, top = self.geometry.window(0, 0)
                right, bottom = self.geometry.window(*BOARD_SIZE)
                for x, y in ((left / 2, size[1] - 10), ((right + size[0]) / 2, size[1] - 10),
                             (size[0] / 2, top / 2), (size[0] / 2, (bottom + size[1]) / 2)):
                    if self.geometry.upright:
                        break
                    if 0 <= x < size[0] - 1 and 0 <= y < size[1] - 1 and (x < left - 1 or x > right
                                                                        or y < top - 1 or y > bottom):
                        self.assertTrue(ic.near(shot, x, y, ic.WINDOW, radius=0, tolerance=0),
                                        f'band at {(x, y)}')
                self.assert_board_fits_the_page(shot)
                self.assert_l_runs_from(shot, 400)

        # A drag lands where it would on the board at its own size.
        self.drag_on_window((408, 173), (448, 173))
        shot = self.settled()
        self.save(shot, 'resized-swing-of-l')
        self.assert_l_runs_from(shot, 440)

    def test_high_density_screen(self):
        """Two device pixels to the page's pixel: the board is drawn at the
        screen's own resolution, and a drag still lands exactly."""
        self.page.set_viewport(*PAGE_SIZE, pixel_ratio=2)
        self.page.navigate(self.server.url)
        try:
            # The screenshot is in device pixels: twice the page's.
            self.geometry = Geometry(PAGE_SIZE[0] * 2, PAGE_SIZE[1] * 2)
            shot = self.wait_for_board()
            self.save(shot, 'pixel-ratio-2')
            self.assertEqual(shot.size, (PAGE_SIZE[0] * 2, PAGE_SIZE[1] * 2))
            self.assert_board_fits_the_page(shot)
            self.assert_l_runs_from(shot, 400)
            # Page pixels: the board at its own size.
            start, end = ([v / 2 for v in self.geometry.window(*p)] for p in ((408, 173), (448, 173)))
            self.page.drag(start, end)
            shot = self.settled()
            self.save(shot, 'pixel-ratio-2-swing-of-l')
            self.assert_l_runs_from(shot, 440)
        finally:
            self.page.set_viewport(*PAGE_SIZE)

    def test_end_leaves_an_ended_page_that_reopens(self):
        self.open_board()
        self.click_window(END)
        self.page.wait_for("getComputedStyle(document.getElementById('ended')).display === 'block'")
        self.assertEqual(self.page.evaluate("getComputedStyle(document.getElementById('board')).display"),
                         'none')
        self.assertIn('終了しました', self.page.evaluate('document.body.innerText'))
        self.save(self.page.screenshot(), 'ended')
        self.page.evaluate("document.getElementById('reopen').click()")
        self.wait_for_board()

    # The page's recovery copies in its local storage, by key.
    RECOVERY_COPIES = """Object.keys(localStorage).filter(k => k.startsWith('heikousen.recovery.'))"""

    def write_a_stroke(self):
        self.click_window(MEMO)
        self.drag_on_window(*[(x + CANVAS_ORIGIN[0], y + CANVAS_ORIGIN[1])
                              for x, y in ((300, 450), (420, 500))])
        self.click_window(MEMO)
        shot = self.settled()
        self.assert_colour_near(shot, (360, 475), ic.RED, 'the stroke')

    def assert_asked(self, shot):
        """The question over the board: the board dimmed behind it, not ended."""
        self.assertEqual(self.page.evaluate("getComputedStyle(document.getElementById('ended')).display"),
                         'none')
        x, y = self.geometry.canvas(40, 600)
        self.assertFalse(ic.near(shot, x, y, ic.BOARD, radius=0, tolerance=8), 'the board dimmed')

    def test_end_with_unkept_work_asks_first(self):
        self.open_board()
        self.page.evaluate('localStorage.clear()')
        self.write_a_stroke()
        self.click_window(END)
        shot = self.settled()
        self.save(shot, 'end-question')
        self.assert_asked(shot)
        # Esc goes back to the board as it was.
        self.page.key('Escape', 27)
        self.assert_colour_near(self.settled(), (360, 475), ic.RED, 'the stroke, back on the board')
        # "保存せずに終了", the second answer, ends it and leaves no copy behind.
        self.click_window(END)
        self.settled()
        self.page.key('Tab', 9)
        self.page.key('Enter', 13)
        self.page.wait_for("getComputedStyle(document.getElementById('ended')).display === 'block'")
        self.assertEqual(self.page.evaluate(self.RECOVERY_COPIES), [])

    def test_reload_with_unkept_work_warns_and_offers_it_back(self):
        self.open_board()
        self.page.evaluate('localStorage.clear()')
        self.write_a_stroke()
        self.page.wait_for(self.RECOVERY_COPIES + '.length === 1', timeout=10)
        left = self.page.evaluate(self.RECOVERY_COPIES)
        self.page.events.clear()
        self.page.send('Page.reload')  # the suite leaves it despite the warning
        dialog = self.page.wait_for_event('Page.javascriptDialogOpening')
        self.assertEqual(dialog['params']['type'], 'beforeunload')
        self.page.wait_for("document.getElementById('board').style.display === 'block'")
        x, y = self.geometry.canvas(40, 600)
        deadline = time.monotonic() + 30
        while ic.near(shot := self.settled(), x, y, ic.BOARD, radius=0, tolerance=8):
            self.assertLess(time.monotonic(), deadline, 'no offer of the copy')
        self.save(shot, 'recovery-offer')
        self.assert_asked(shot)
        self.page.key('Enter', 13)  # "板書を戻す"
        shot = self.settled()
        self.save(shot, 'recovery-brought-back')
        self.assert_colour_near(shot, (360, 475), ic.RED, 'the stroke, brought back')
        # One copy, the new page's own; the left one is gone.
        self.page.wait_for(self.RECOVERY_COPIES + f'.length === 1 && !{left}.includes({self.RECOVERY_COPIES}[0])',
                           timeout=10)
        # Undo takes the board back to the initial screen.
        self.page.control_key('z')
        self.assert_no_colour_near(self.settled(), (360, 475), ic.RED, 'the stroke, undone')


class TestKeptSite(PageTest):
    """The service worker: each test has a browser and a copy of the site of its own."""

    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix='board-site-'))
        shutil.copytree(ARGS.site, self.folder / 'site')
        self.own_server = SiteServer(self.folder / 'site')
        self.own_browser = Chromium(*PAGE_SIZE)
        self.own_page = self.own_browser.page()

    def tearDown(self):
        self.own_page.close()
        self.own_browser.close()
        if self.own_server:
            self.own_server.stop()
        shutil.rmtree(self.folder)

    def kept_files(self):
        """Files in each of the site's caches, by cache."""
        return self.own_page.evaluate("""(async () => {
            await navigator.serviceWorker.ready;
            const kept = {};
            for (const name of await caches.keys())
                kept[name] = (await (await caches.open(name)).keys()).length;
            return kept; })()""")

    def wait_until_kept(self):
        listed = (self.folder / 'site' / 'service-worker.js').read_text()
        files = listed.split('const FILES = ')[1].split(';')[0].count(',') + 1
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            kept = self.kept_files()
            if kept and max(kept.values()) == files:
                return kept
            time.sleep(0.2)
        raise TimeoutError('the service worker never kept the site')

    def test_opens_with_no_network(self):
        self.open_board(page=self.own_page, url=self.own_server.url)
        self.wait_until_kept()
        url = self.own_server.url
        self.own_server.stop()
        self.own_server = None
        shot = self.open_board(page=self.own_page, url=url)
        self.save(shot, 'no-network')
        self.assert_l_runs_from(shot, 400)
        self.drag_on_window((408, 173), (448, 173), page=self.own_page)
        self.assert_l_runs_from(self.settled(self.own_page), 440)

    def test_new_version_replaces_the_kept_one(self):
        page, url = self.own_page, self.own_server.url
        self.open_board(page=page, url=url)
        first = self.wait_until_kept()

        site = self.folder / 'site'
        index = site / 'index.html'
        index.write_text(index.read_text().replace('<head>', '<head><meta name="site" content="2">'))
        worker = site / 'service-worker.js'
        worker.write_text(worker.read_text().replace("const VERSION = '", "const VERSION = '2"))

        # The next visit still shows the kept version, and fetches the new one.
        self.open_board(page=page, url=url)
        self.assertIsNone(page.evaluate("document.querySelector('meta[name=site]')"))
        page.wait_for('navigator.serviceWorker.getRegistration().then(r => !!(r && r.waiting))')
        # The visit after shows the new one, and only it is kept.
        self.open_board(page=page, url=url)
        page.wait_for("document.querySelector('meta[name=site]') !== null")
        self.wait_for_board(page)
        kept = self.wait_until_kept()
        self.assertEqual(len(kept), 1)
        self.assertNotEqual(set(kept), set(first))


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--site', required=True, help='the built site folder')
    parser.add_argument('--reference', required=True, help="the desktop board's initial screen")
    parser.add_argument('--output', help='where to keep screenshots')
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == '__main__':
    main()
