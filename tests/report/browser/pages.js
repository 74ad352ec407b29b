// SPDX-License-Identifier: MIT
// Opens the pages of fbtrns report in headless Chromium from disk and checks
// what a reader gets: no console error and no request leaving the page, the
// routes that the record says, no two boxes or labels overlapping, no text
// drawn below 10 px, few route crossings, the access methods told apart by
// more than colour, the contrast of texts and lines, no axe-core violation,
// the keyboard following a route, the devices left out drawn, the heading
// and the drawing on the first printed page, the drawing with scripts off,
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
const { execFileSync } = require('child_process');

const SKIPPED = 77;
const CHROMIUM = process.env.QZEFB_CHROMIUM || '/usr/bin/chromium';
const VIEWPORT = { width: 1600, height: 900 };   // a wide screen: the examples' drawings show whole
const OVERLAP_SLACK = 0.5;   // px: boxes that only touch do not overlap
const LEAST_TEXT_PX = 10;    // the smallest text drawn at 100 %
const TEXT_CONTRAST = 4.5;
const LINE_CONTRAST = 3;
// The full segment's routes crossed 632 times before its lanes were ordered;
// they must cross at most a fifth of that.
const CROSSINGS_BEFORE = 632;
const NON_BLANK_SHARE = 0.01;   // of the pixels, at least this many not white

function skip(why) {
  if (process.env.QZEFB_REQUIRE_BROWSER === '1') {
    console.error('FAILED: ' + why + ' (QZEFB_REQUIRE_BROWSER=1)');
    process.exit(1);
  }
  console.log('SKIPPED: ' + why);
  process.exit(SKIPPED);
}

let puppeteer, axeSource;
try {
  puppeteer = require('puppeteer-core');
  axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
} catch (e) {
  skip('puppeteer-core or axe-core is not installed (npm ci in tests/report/browser)');
}
if (!fs.existsSync(CHROMIUM)) skip('no Chromium at ' + CHROMIUM + ' (Debian: apt-get install chromium)');
// The print is read back with poppler's pdftotext, pdfinfo and pdffonts.
let havePoppler = true;
try {
  execFileSync('pdfinfo', ['-v'], { stdio: 'ignore' });
} catch (e) {
  if (process.env.QZEFB_REQUIRE_BROWSER === '1') skip('no pdfinfo (Debian: apt-get install poppler-utils)');
  havePoppler = false;
  console.log('no pdfinfo: the print is not read back');
}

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
  const svg = document.querySelector('.drawing svg.segment');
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

// Runs in the page: the smallest text of the drawing as drawn (CSS px), its
// size against its own, the least contrast of a text and of a route, and
// the method styles as other than colour tells them (dashes and end marker),
// from the routes and the legend's samples.
function readDrawn() {
  const svg = document.querySelector('.drawing svg.segment');
  const rgb = (c) => (c.match(/[\d.]+/g) || ['0', '0', '0']).slice(0, 3).map(Number);
  const luminance = (c) => {
    const [r, g, b] = rgb(c).map((v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4); });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const contrast = (a, b) => { const [x, y] = [luminance(a), luminance(b)].sort((p, q) => p - q); return (y + 0.05) / (x + 0.05); };
  const fills = Array.from(new Set(Array.from(svg.querySelectorAll('rect.box')).map((r) => getComputedStyle(r).fill)));
  const least = (colour) => Math.min(...fills.map((f) => contrast(colour, f)));
  let smallest = Infinity, textContrast = Infinity, lineContrast = Infinity, faint = '';
  for (const t of svg.querySelectorAll('text')) {
    if (!t.textContent.trim()) continue;
    smallest = Math.min(smallest, parseFloat(getComputedStyle(t).fontSize) * t.getScreenCTM().a);
    const c = least(getComputedStyle(t).fill);
    if (c < textContrast) { textContrast = c; faint = t.textContent.slice(0, 40); }
  }
  for (const p of svg.querySelectorAll('.route polyline')) lineContrast = Math.min(lineContrast, least(getComputedStyle(p).stroke));
  const styles = {};
  for (const line of document.querySelectorAll('.route polyline, .key line')) {
    const m = line.closest('[data-access-method], .key').getAttribute('data-access-method') ||
              (line.closest('.key').className.baseVal.match(/m(\d)/) || [])[1];
    const cs = getComputedStyle(line);
    styles[m] = cs.strokeDasharray + ' ' + cs.markerEnd;
  }
  const labels = Array.from(svg.querySelectorAll('.route')).filter((r) =>
    !r.querySelector('.label').textContent.startsWith('(' + r.getAttribute('data-access-method') + ') '));
  const box = svg.getBoundingClientRect();
  return { smallest, textContrast, faint, lineContrast, styles, unnumbered: labels.length,
           natural: Math.abs(box.width - svg.width.baseVal.value) < 1,
           leftOut: Array.from(svg.querySelectorAll('.leftout text')).map((t) => t.textContent).join('\n') };
}

// Runs in the page: how many times two routes cross, stretch by stretch.
function countCrossings() {
  const routes = Array.from(document.querySelectorAll('.drawing .route polyline')).map((p) =>
    p.getAttribute('points').trim().split(/\s+/).map((xy) => xy.split(',').map(Number)));
  const inside = (v, a, b) => v > Math.min(a, b) && v < Math.max(a, b);
  let n = 0;
  for (let i = 0; i < routes.length; ++i)
    for (let j = i + 1; j < routes.length; ++j)
      for (let p = 1; p < routes[i].length; ++p)
        for (let q = 1; q < routes[j].length; ++q) {
          const a = [routes[i][p - 1], routes[i][p]], b = [routes[j][q - 1], routes[j][q]];
          const aLevel = a[0][1] === a[1][1], bLevel = b[0][1] === b[1][1];
          if (aLevel === bLevel) continue;
          const [level, upright] = aLevel ? [a, b] : [b, a];
          if (inside(upright[0][0], level[0][0], level[1][0]) && inside(level[0][1], upright[0][1], upright[1][1])) ++n;
        }
  return n;
}

// The keyboard: Tab reaches a terminal, a route and a legend key; from a
// terminal the arrow keys follow its route to its block and back, focus
// showing them as hover does; a legend key hides its method's routes.
async function checkKeyboard(page, name, route) {
  const reached = new Set();
  await page.evaluate(() => document.activeElement && document.activeElement.blur());
  for (let i = 0; i < 400 && reached.size < 3; ++i) {
    await page.keyboard.press('Tab');
    const kind = await page.evaluate(() => {
      const e = document.activeElement;
      if (!e) return '';
      if (e.matches('.legend button')) return 'legend';
      return e.classList && (e.classList.contains('terminal') ? 'terminal' : e.classList.contains('route') ? 'route' : '');
    });
    if (kind) reached.add(kind);
  }
  check(reached.size === 3, name + ': Tab reaches only ' + Array.from(reached).join(', '));
  const state = () => page.evaluate((n) => {
    const e = document.activeElement;
    return { kind: e.classList.contains('route') ? 'route' : e.classList.contains('block') ? 'block' : e.classList.contains('terminal') ? 'terminal' : e.tagName,
             block: e.getAttribute('data-block'), terminal: e.getAttribute('data-terminal'),
             routeHot: document.querySelector('.route[data-terminal="' + n + '"]').classList.contains('hot'),
             terminalHot: document.querySelector('.terminal[data-terminal="' + n + '"]').classList.contains('hot') };
  }, route.terminal);
  await page.evaluate((n) => document.querySelector('.terminal[data-terminal="' + n + '"]').focus(), route.terminal);
  let s = await state();
  check(s.routeHot, name + ': focusing terminal ' + route.terminal + ' does not show its route');
  await page.keyboard.press('ArrowRight');
  s = await state();
  check(s.kind === 'route' && s.terminal === String(route.terminal) && s.routeHot,
        name + ': ArrowRight from terminal ' + route.terminal + ' reaches ' + JSON.stringify(s));
  await page.keyboard.press('ArrowRight');
  s = await state();
  check(s.kind === 'block' && s.block === route.block && s.terminalHot,
        name + ': ArrowRight along route ' + route.terminal + ' reaches ' + JSON.stringify(s));
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowLeft');
  s = await state();
  check(s.kind === 'terminal' && s.terminal === String(route.terminal), name + ': ArrowLeft back reaches ' + JSON.stringify(s));

  // Focusing the route's device picks out its terminals too.
  await page.evaluate((device) => Array.from(document.querySelectorAll('.device'))
    .find((d) => d.getAttribute('data-device') === device).querySelector('.head').focus(), route.device);
  s = await state();
  check(s.terminalHot && s.routeHot, name + ': focusing device ' + route.device + ' does not pick out terminal ' + route.terminal);

  // The legend stays in view beside the drawing as the page scrolls down it.
  await page.evaluate(() => {
    const drawing = document.querySelector('.drawing').getBoundingClientRect();
    const legend = document.querySelector('.legend').getBoundingClientRect();
    window.scrollTo(0, Math.max(0, drawing.bottom + window.scrollY - legend.height - 20));
  });
  const legend = await page.evaluate(() => {
    const b = document.querySelector('.legend').getBoundingClientRect();
    return { top: b.top, bottom: b.bottom, height: window.innerHeight, scrolled: window.scrollY };
  });
  check(legend.scrolled === 0 || (legend.top >= 0 && legend.top < legend.height),
        name + ': the legend is out of view when the page scrolls: ' + JSON.stringify(legend));
  await page.evaluate(() => window.scrollTo(0, 0));

  const key = '.legend button[data-access-method="' + route.accessMethod + '"]';
  await page.click(key);
  const hidden = await page.evaluate((key, n) => ({
    pressed: document.querySelector(key).getAttribute('aria-pressed'),
    shown: getComputedStyle(document.querySelector('.route[data-terminal="' + n + '"]')).display !== 'none',
  }), key, route.terminal);
  check(hidden.pressed === 'false' && !hidden.shown, name + ': the legend key ' + route.accessMethod + ' does not hide its routes');
  await page.click(key);
}

// The printed page: A3 landscape, the heading and the drawing on page 1; a
// drawing split over sheets has the module first, then devices.
function checkPrint(pdf, name, split) {
  const pages = (first, last) => execFileSync('pdftotext', ['-layout', '-f', String(first), '-l', String(last), pdf, '-'], { encoding: 'utf8' });
  const first = pages(1, 1);
  check(first.includes('Segment of') && first.includes('I/O module'),
        name + ': page 1 of the print does not hold the heading and the drawing');
  if (split) check(/DEV-\d\d/.test(pages(2, 2)), name + ': page 2 of the print holds no device');
  // The drawing keeps its own style in print, copies of it on later sheets
  // too: its texts are set in the monospaced font.
  for (let page = 1; page <= (split ? 2 : 1); ++page)
    check(/Mono/.test(execFileSync('pdffonts', ['-f', String(page), '-l', String(page), pdf], { encoding: 'utf8' })),
          name + ': page ' + page + ' of the print draws no text in the monospaced font');
  const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
  const size = (info.match(/Page size:\s+([\d.]+) x ([\d.]+)/) || []).slice(1).map(Number);
  check(Math.abs(size[0] - 1190.55) < 2 && Math.abs(size[1] - 841.89) < 2, name + ': printed page is ' + size.join(' x ') + ' pt, not A3 landscape');
  return Number((info.match(/Pages:\s+(\d+)/) || [])[1]);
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

  const drawn = await page.evaluate(readDrawn);
  check(drawn.natural, name + ': the drawing is not shown at its own size');
  check(drawn.smallest >= LEAST_TEXT_PX, name + ': text drawn at ' + drawn.smallest.toFixed(1) + ' px');
  check(drawn.textContrast >= TEXT_CONTRAST, name + ': text contrast ' + drawn.textContrast.toFixed(2) + ' ("' + drawn.faint + '")');
  check(drawn.lineContrast >= LINE_CONTRAST, name + ': route contrast ' + drawn.lineContrast.toFixed(2));
  const methods = Object.keys(drawn.styles).sort();
  const distinct = new Set(methods.map((m) => drawn.styles[m]));
  check(methods.join('') === '1234567' && distinct.size === 7,
        name + ': the access methods are not told apart by dashes and markers: ' + JSON.stringify(drawn.styles));
  check(drawn.unnumbered === 0, name + ': ' + drawn.unnumbered + ' route labels lack their access method');
  for (const device of expected.leftOut)
    check(drawn.leftOut.includes(device), name + ': the device left out ' + device + ' is not drawn');

  const crossings = await page.evaluate(countCrossings);
  if (name === 'full-segment')
    check(crossings * 5 <= CROSSINGS_BEFORE, name + ': ' + crossings + ' route crossings, more than a fifth of ' + CROSSINGS_BEFORE);

  const axe = await page.evaluate(async (source) => {
    eval(source);   // axe-core, from the test's own node_modules
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((v) => v.id + ' (' + v.nodes.length + '): ' + v.nodes.slice(0, 2).map((n) => n.target.join(' ')).join(', '));
  }, axeSource);
  check(axe.length === 0, name + ': axe-core violations: ' + axe.join('; '));

  if (dom.routes.length > 0) await checkKeyboard(page, name, dom.routes[0]);

  let printed = '';
  if (havePoppler) {
    const pdf = path.join(dir, name + '.pdf');
    fs.writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true }));
    const split = await page.evaluate(() => document.querySelector('main').classList.contains('split'));
    printed = ', ' + checkPrint(pdf, name, split) + ' printed pages';
  }
  await page.close();

  // With scripts off the drawing is all there.
  const plain = await browser.newPage();
  await plain.setJavaScriptEnabled(false);
  await plain.goto(url, { waitUntil: 'load' });
  const plainRoutes = await plain.evaluate(() => document.querySelectorAll('.route').length);
  check(plainRoutes === expected.routes.length, name + ': with scripts off ' + plainRoutes + ' routes');
  // A fold line opens the device's tables, with no script.
  const fold = await plain.$('.drawing a[href$="-all"]');
  if (fold) {
    const id = await plain.evaluate((a) => a.getAttribute('href').slice(1), fold);
    await fold.click();
    const open = await plain.evaluate((id) => document.getElementById(id).closest('details').open, id);
    check(open, name + ': with scripts off the fold line does not open ' + id);
  }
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
              ' labels checked, ' + crossings + ' route crossings, smallest text ' + drawn.smallest.toFixed(1) +
              ' px, ' + (share * 100).toFixed(1) + ' % ink' + printed + svgNote);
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
