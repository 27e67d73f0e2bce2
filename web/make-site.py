#!/usr/bin/python3
"""Writes the board's static site: the page, the program's .js and .wasm with
Qt's loader, the icons, the web app manifest, and a service worker whose cache
is named by a hash of every other file, so that each version has its own.

The program's files and the loader are kept gzip-compressed (NAME.gz, by
zopfli, some 4 % smaller than gzip -9), and the page inflates them itself: any
static server then sends them compressed, with nothing to configure, and a
server that compresses as well sends no more."""

import argparse
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import tempfile
from pathlib import Path

WORKER = 'service-worker.js'


def fill(template, values):
    text = template.read_text(encoding='utf-8')
    for key, value in values.items():
        text = text.replace('@' + key + '@', value)
    return text


def write_icons(icons, app_id, rsvg_convert, site):
    folder = site / 'icons'
    folder.mkdir()
    svg = icons / 'scalable' / 'apps' / (app_id + '.svg')
    shutil.copyfile(svg, folder / 'icon.svg')
    shutil.copyfile(icons / '32x32' / 'apps' / (app_id + '.png'), folder / 'icon-32.png')
    # An installed web app asks for these two sizes, which the desktop's set lacks.
    for size in (192, 512):
        subprocess.run([rsvg_convert, '--width', str(size), '--height', str(size),
                        '--output', str(folder / f'icon-{size}.png'), str(svg)], check=True)


def write_packed(source, zopfli, site):
    """The file gzip-compressed as NAME.gz, the same bytes for the same file
    (zopfli writes no time or name in its header); [compressed size, size]."""
    data = source.read_bytes()
    # At zopfli's own 15 iterations the program's .wasm would take a minute,
    # for 0.2 % less than one.
    iterations = 15 if len(data) < 1_000_000 else 1
    packed = subprocess.run([zopfli, f'--i{iterations}', '-c', str(source)],
                            check=True, stdout=subprocess.PIPE).stdout
    if gzip.decompress(packed) != data:
        raise RuntimeError(f'{zopfli} did not compress {source} faithfully')
    (site / (source.name + '.gz')).write_bytes(packed)
    return [len(packed), len(data)]


def site_version(site):
    digest = hashlib.sha256()
    for path in sorted(p for p in site.rglob('*') if p.is_file()):
        digest.update(path.relative_to(site).as_posix().encode() + b'\0')
        digest.update(path.read_bytes())
    return digest.hexdigest()[:16]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--program', required=True, type=Path, help="the program's .js")
    parser.add_argument('--templates', required=True, type=Path)
    parser.add_argument('--icons', required=True, type=Path, help='the hicolor icon folder')
    parser.add_argument('--app-id', required=True)
    parser.add_argument('--name', required=True)
    parser.add_argument('--rsvg-convert', default='rsvg-convert')
    parser.add_argument('--zopfli', default='zopfli')
    parser.add_argument('--needs-simd', action='store_true',
                        help="the program uses WebAssembly's SIMD instructions")
    parser.add_argument('--output', required=True, type=Path)
    args = parser.parse_args()

    program = args.program.stem
    built = args.program.parent
    args.output.parent.mkdir(parents=True, exist_ok=True)
    site = Path(tempfile.mkdtemp(prefix='.site-', dir=args.output.parent))
    try:
        # The page reads each one's sizes, for its progress bar.
        packed = {file: write_packed(built / file, args.zopfli, site)
                  for file in (program + '.wasm', program + '.js', 'qtloader.js')}
        values = {'NAME': args.name, 'PROGRAM': program,
                  'NEEDS_SIMD': 'true' if args.needs_simd else 'false',
                  'PACKED_FILES': json.dumps(packed)}
        for page in ('index.html', 'manifest.webmanifest'):
            (site / page).write_text(fill(args.templates / page, values), encoding='utf-8')
        shutil.copyfile(args.templates / 'board-reader.js', site / 'board-reader.js')
        write_icons(args.icons, args.app_id, args.rsvg_convert, site)

        files = ['./'] + sorted(p.relative_to(site).as_posix()
                                for p in site.rglob('*') if p.is_file())
        values.update(VERSION=site_version(site), FILES=json.dumps(files))
        (site / WORKER).write_text(fill(args.templates / WORKER, values), encoding='utf-8')
        os.chmod(site, 0o755)

        # The old site goes only once the new one is whole.
        if args.output.exists():
            old = Path(tempfile.mkdtemp(prefix='.old-site-', dir=args.output.parent))
            args.output.rename(old / 'site')
            site.rename(args.output)
            shutil.rmtree(old)
        else:
            site.rename(args.output)
    except BaseException:
        shutil.rmtree(site, ignore_errors=True)
        raise
    print(f'{args.output}: version {values["VERSION"]}, {len(files)} files')


if __name__ == '__main__':
    main()
