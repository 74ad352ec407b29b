// SPDX-License-Identifier: MIT
// Opens the pages of fbtrns report in headless Chromium from disk and checks
// what a reader gets: no console error and no request leaving the page, the
// routes that the record says, no two boxes or labels overlapping, the
// drawing fitting an A3 landscape page in print, the drawing with scripts off,
// and a screenshot that is not blank.
//
//   node pages.js PAGES_DIR NAME...
// PAGES_DIR holds NAME.html and NAME.expect.json (report_pages writes them).
// Screenshots go to PAGES_DIR/NAME.png; with QZEFB_UPDATE_SCREENSHOTS=DIR
// also to DIR/NAME/report.png where DIR/NAME is a folder (the examples'). Exit 77 (skipped) when Chromium or puppeteer-core is
// missing, unless QZEFB_REQUIRE_BROWSER=1.
'use strict';
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');

const SKIPPED = 77;
const CHROMIUM = process.env.QZEFB_CHROMIUM || '/usr/bin/chromium';
const VIEWPORT = { width: 1400, height: 900 };
// A3 landscape less the page's 10 mm margins, in CSS pixels (96 per inch).
const A3_PRINT_AREA = { width: Math.floor((420 - 20) * 96 / 25.4), height: Math.floor((297 - 20) * 96 / 25.4) };
const OVERLAP_SLACK = 0.5;   // px: boxes that only touch do not overlap
const NON_BLANK_SHARE = 0.01;   // of the pixels, at least this many not white

function skip(why) {
  if (process.env.QZEFB_REQUIRE_BROWSER === '1') {
    console.error('FAILED: ' + why + ' (QZEFB_REQUIRE_BROWSER=1)');
    process.exit(1);
  }
  console.log('SKIPPED: ' + why);
  process.exit(SKIPPED);
}

let puppeteer;
try {
  puppeteer = require('puppeteer-core');
} catch (e) {
  skip('puppeteer-core is not installed (npm ci in tests/report/browser)');
}
if (!fs.existsSync(CHROMIUM)) skip('no Chromium at ' + CHROMIUM + ' (Debian: apt-get install chromium)');

const failures = [];
function check(ok, what) {
  if (!ok) failures.push(what);
}

function key(route) {
  return [route.terminal, route.accessMethod, route.device, route.block].join(' ');
}

// Runs in the page: every route, apart terminal and report the DOM holds,
// and each route's ends found in the drawing.
function readStructure() {
  const all = (selector) => Array.from(document.querySelectorAll(selector));
  const routes = all('.route').map((r) => {
    const device = all('.device').find((d) => d.getAttribute('data-device') === r.getAttribute('data-device'));
    const block = device && Array.from(device.querySelectorAll('.block'))
      .find((b) => b.getAttribute('data-block') === r.getAttribute('data-block'));
    return {
      terminal: Number(r.getAttribute('data-terminal')),
      accessMethod: Number(r.getAttribute('data-access-method')),
      device: r.getAttribute('data-device'),
      block: r.getAttribute('data-block'),
      ends: Boolean(block) && Boolean(document.querySelector('.terminal[data-terminal="' + r.getAttribute('data-terminal') + '"]')),
    };
  });
  const apart = Array.from(new Set(all('[data-apart]').map((e) => Number(e.getAttribute('data-apart')))));
  const reports = all('[data-report]').map((e) => e.getAttribute('data-report'));
  const terminals = all('.terminal[data-terminal]').length;
  const deadLinks = all('a[href^="#"]').map((a) => a.getAttribute('href'))
    .filter((href) => !document.getElementById(href.slice(1)));
  return { routes, apart, reports, terminals, deadLinks };
}

// Runs in the page: the pairs of boxes that overlap, of texts that overlap,
// and texts that stick out of a box, in the drawing's own units.
function readOverlaps(slack) {
  const svg = document.querySelector('svg.segment');
  const rect = (e) => { const b = e.getBBox(); return { x: b.x, y: b.y, r: b.x + b.width, b: b.y + b.height, e }; };
  const cut = (a, b) => a.x < b.r - slack && b.x < a.r - slack && a.y < b.b - slack && b.y < a.b - slack;
  const inside = (a, box) => a.x >= box.x - slack && a.r <= box.r + slack && a.y >= box.y - slack && a.b <= box.b + slack;
  const name = (e) => e.tagName + ' "' + (e.textContent || '').slice(0, 40) + '"';
  const boxes = Array.from(svg.querySelectorAll('rect.box')).map(rect);
  const texts = Array.from(svg.querySelectorAll('text')).map(rect);
  const found = [];
  for (let i = 0; i < boxes.length; ++i)
    for (let j = i + 1; j < boxes.length; ++j)
      if (cut(boxes[i], boxes[j])) found.push('boxes overlap: ' + i + ', ' + j);
  const sorted = texts.slice().sort((a, b) => a.x - b.x);
  for (let i = 0; i < sorted.length; ++i)
    for (let j = i + 1; j < sorted.length && sorted[j].x < sorted[i].r; ++j)
      if (cut(sorted[i], sorted[j])) found.push('labels overlap: ' + name(sorted[i].e) + ' and ' + name(sorted[j].e));
  for (const t of texts)
    for (const box of boxes)
      if (cut(t, box) && !inside(t, box)) found.push('label crosses a box: ' + name(t.e));
  return { found: found.slice(0, 10), count: found.length, boxes: boxes.length, texts: texts.length };
}

// Runs in a blank page: the share of pixels of the PNG that are not white.
async function inkShare(png) {
  const image = new Image();
  image.src = 'data:image/png;base64,' + png;
  await image.decode();
  const canvas = document.createElement('canvas');
  canvas.width = image.width;
  canvas.height = image.height;
  const context = canvas.getContext('2d');
  context.drawImage(image, 0, 0);
  const pixels = context.getImageData(0, 0, image.width, image.height).data;
  let ink = 0;
  for (let i = 0; i < pixels.length; i += 4)
    if (pixels[i] < 240 || pixels[i + 1] < 240 || pixels[i + 2] < 240) ++ink;
  return ink / (pixels.length / 4);
}

async function checkPage(browser, dir, name) {
  const file = path.join(dir, name + '.html');
  const expected = JSON.parse(fs.readFileSync(path.join(dir, name + '.expect.json'), 'utf8'));
  const url = pathToFileURL(file).href;
  const page = await browser.newPage();
  await page.setViewport(VIEWPORT);
  const errors = [];
  const requests = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('request', (r) => { if (r.url() !== url) requests.push(r.url()); });
  await page.goto(url, { waitUntil: 'load' });

  check(errors.length === 0, name + ': console errors: ' + errors.join(' | '));
  check(requests.length === 0, name + ': requests leave the page: ' + requests.join(' '));

  const dom = await page.evaluate(readStructure);
  check(dom.terminals === 32, name + ': ' + dom.terminals + ' terminal elements, not 32');
  const have = dom.routes.map(key).sort();
  const want = expected.routes.map(key).sort();
  check(JSON.stringify(have) === JSON.stringify(want),
        name + ': routes\n  drawn:    ' + have.join('; ') + '\n  expected: ' + want.join('; '));
  for (const route of dom.routes)
    check(route.ends, name + ': route of terminal ' + route.terminal + ' has no terminal or block to end at');
  check(JSON.stringify(dom.apart.sort((a, b) => a - b)) === JSON.stringify(expected.apart),
        name + ': terminals drawn apart ' + dom.apart + ', expected ' + expected.apart);
  check(dom.deadLinks.length === 0, name + ': links to nothing: ' + dom.deadLinks.join(' '));
  check(dom.reports.length === expected.reports, name + ': ' + dom.reports.length + ' reports, expected ' + expected.reports);

  const overlaps = await page.evaluate(readOverlaps, OVERLAP_SLACK);
  check(overlaps.count === 0, name + ': ' + overlaps.count + ' overlaps: ' + overlaps.found.join('; '));

  // Hovering a terminal picks out its route.
  if (dom.routes.length > 0) {
    const n = dom.routes[0].terminal;
    await page.hover('.terminal[data-terminal="' + n + '"] text');
    const hot = await page.evaluate((n) => document.querySelector('.route[data-terminal="' + n + '"]').classList.contains('hot'), n);
    check(hot, name + ': hovering terminal ' + n + ' does not pick out its route');
    await page.mouse.move(0, 0);
  }

  const png = await page.screenshot({ fullPage: true });
  fs.writeFileSync(path.join(dir, name + '.png'), png);
  const update = process.env.QZEFB_UPDATE_SCREENSHOTS;
  if (update && fs.existsSync(path.join(update, name)))
    fs.writeFileSync(path.join(update, name, 'report.png'), png);
  const blank = await browser.newPage();
  const share = await blank.evaluate(inkShare, Buffer.from(png).toString('base64'));
  await blank.close();
  check(share >= NON_BLANK_SHARE, name + ': the screenshot is blank (' + (share * 100).toFixed(2) + ' % ink)');

  // In print on A3 landscape the drawing fits the page.
  await page.emulateMediaType('print');
  await page.setViewport(A3_PRINT_AREA);
  const printed = await page.evaluate(() => {
    const b = document.querySelector('figure svg').getBoundingClientRect();
    return { width: b.width, height: b.height };
  });
  check(printed.width <= A3_PRINT_AREA.width + 1 && printed.height <= A3_PRINT_AREA.height + 1,
        name + ': printed drawing ' + Math.round(printed.width) + 'x' + Math.round(printed.height) +
        ' px does not fit A3 landscape ' + A3_PRINT_AREA.width + 'x' + A3_PRINT_AREA.height);
  await page.close();

  // With scripts off the drawing is all there.
  const plain = await browser.newPage();
  await plain.setJavaScriptEnabled(false);
  await plain.goto(url, { waitUntil: 'load' });
  const plainRoutes = await plain.evaluate(() => document.querySelectorAll('.route').length);
  check(plainRoutes === expected.routes.length, name + ': with scripts off ' + plainRoutes + ' routes');
  await plain.close();

  // The drawing alone, where written, is well-formed XML with the same routes.
  const svgFile = path.join(dir, name + '.svg');
  let svgNote = '';
  if (fs.existsSync(svgFile)) {
    const drawing = await browser.newPage();
    await drawing.goto(pathToFileURL(svgFile).href, { waitUntil: 'load' });
    const alone = await drawing.evaluate(() => ({
      broken: document.getElementsByTagName('parsererror').length > 0 ||
              document.documentElement.localName !== 'svg',
      routes: document.querySelectorAll('.route').length,
    }));
    check(!alone.broken, name + '.svg is not well-formed SVG');
    check(alone.routes === expected.routes.length, name + '.svg: ' + alone.routes + ' routes');
    await drawing.close();
    svgNote = ', svg alone';
  }

  console.log(name + ': ' + dom.routes.length + ' routes, ' + dom.apart.length + ' apart, ' +
              dom.reports.length + ' reports, ' + overlaps.boxes + ' boxes and ' + overlaps.texts +
              ' labels checked, ' + (share * 100).toFixed(1) + ' % ink' + svgNote);
}

(async () => {
  const [dir, ...names] = process.argv.slice(2);
  if (!dir || names.length === 0) {
    console.error('usage: node pages.js PAGES_DIR NAME...');
    process.exit(2);
  }
  // Root in CI has no user namespace for Chromium's sandbox, and a container's
  // /dev/shm may be too small for its shared memory.
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true,
                                           args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'] });
  try {
    for (const name of names) await checkPage(browser, dir, name);
  } finally {
    await browser.close();
  }
  for (const f of failures) console.error('FAILED: ' + f);
  process.exit(failures.length === 0 ? 0 : 1);
})().catch((e) => { console.error(e); process.exit(1); });
