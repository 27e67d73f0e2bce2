"""What the start-up benchmarks share: the two sites they compare, and a page
that loads the site alone, at the board's own size."""

import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'web'))


def sites_to_compare(description):
    """The board's site and the floor's, and the rounds, from the command line."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument('--board', required=True, help="the board's site folder")
    parser.add_argument('--floor', required=True, help="the floor's site folder")
    parser.add_argument('--rounds', type=int, default=5)
    args = parser.parse_args()
    return {'board': args.board, 'floor': args.floor}, args.rounds


def page_loading_only_the_site(browser, script):
    """A page of the board's size that runs the script in every document it
    loads, and that no service worker serves or fetches for."""
    page = browser.page()
    page.set_viewport(822, 687)
    page.send('Network.enable')
    page.send('Network.setBypassServiceWorker', bypass=True)
    page.send('Page.enable')
    page.send('Page.addScriptToEvaluateOnNewDocument', source=script)
    return page
