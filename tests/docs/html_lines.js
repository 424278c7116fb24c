// Put at the end of a copy of the guide's HTML page and opened in headless Chromium: lays the
// page out, finds the lines the browser has broken the text into, word by word, and replaces
// the page with them in the form pdftotext -bbox-layout writes, <line><word>...</word></line>,
// so that typography_check.mjs reads a browser's lines as it reads the PDF's.
(() => {
  const skipped = new Set(['STYLE', 'SCRIPT', 'TITLE', 'HEAD']);
  const blockOf = (node) => {
    for (let e = node.parentElement; e; e = e.parentElement) {
      const display = getComputedStyle(e).display;
      if (display !== 'inline' && display !== 'contents') return e;
    }
    return document.body;
  };
  const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  const lines = [];
  let line = null;
  let lastBlock = null;
  let lastTop = null;
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, {
    acceptNode: (node) => {
      for (let e = node.parentElement; e; e = e.parentElement) {
        if (skipped.has(e.tagName)) return NodeFilter.FILTER_REJECT;
      }
      return NodeFilter.FILTER_ACCEPT;
    },
  });
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const block = blockOf(node);
    for (const match of node.data.matchAll(/[^\s\u00a0]+/g)) {
      const range = document.createRange();
      range.setStart(node, match.index);
      range.setEnd(node, match.index + match[0].length);
      const rect = range.getClientRects()[0];
      if (!rect || rect.width === 0) continue;
      const top = rect.top + window.scrollY;
      if (!line || block !== lastBlock || Math.abs(top - lastTop) > rect.height / 2) {
        line = [];
        lines.push(line);
      }
      line.push(match[0]);
      lastBlock = block;
      lastTop = top;
    }
  }
  document.body.innerHTML = lines.map((words) =>
    '<line>' + words.map((w) => '<word b="">' + escape(w) + '</word>').join('') + '</line>').join('\n');
})();
