'use strict';
// The page's WebAssembly modules, the trainer's and «Проверь себя»'s, each carried as base64 and
// instantiated without glue; they import nothing. Each module's texts are UTF-8 ending in a zero
// byte in its own memory.
// The bytes of base64 text: the browser's own decoder where it has one (on a slow computer the
// page's loop over the trainer's module alone is a good part of what the first element waits
// for), else character by character.
const bytesOfBase64 = (base64) => {
  if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(base64);
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i += 1) bytes[i] = text.charCodeAt(i);
  return bytes;
};
const tervixModule = async (base64) => {
  const bytes = bytesOfBase64(base64);
  let instance;
  try {
    // A module this small is compiled at once, without waiting for another task. A browser that
    // compiles no module of its size at once takes the long way.
    instance = new WebAssembly.Instance(new WebAssembly.Module(bytes), {});
  } catch (tooLarge) {
    if (!(tooLarge instanceof RangeError)) throw tooLarge;
    ({ instance } = await WebAssembly.instantiate(bytes, {}));
  }
  const exports = instance.exports;
  exports._initialize();
  const decoder = new TextDecoder('utf-8');
  const textAt = (address) => {
    const memory = new Uint8Array(exports.memory.buffer);
    let end = address;
    while (memory[end] !== 0) end += 1;
    return decoder.decode(memory.subarray(address, end));
  };
  return { exports, textAt };
};

// The page only draws and forwards clicks: what a click does, and every text the window shows,
// comes from the program's own trainer code, compiled to the WebAssembly module inside the page.
(async () => {
  const data = JSON.parse(document.getElementById('tervix-data').textContent);
  let trainer;
  let textAt;
  try {
    ({ exports: trainer, textAt } = await tervixModule(data.module));
  } catch (refused) {
    // A browser without WebAssembly: say so where the hint stands, and leave the buttons dead.
    document.getElementById('hint').textContent = 'Этот браузер не может запустить Тервикс.';
    throw refused;
  }

  const byId = (id) => document.getElementById(id);
  const picture = byId('picture');
  const back = byId('back');
  const next = byId('next');
  const inputA = byId('input-a');
  const inputB = byId('input-b');
  const outputShown = byId('output-shown');
  const spoken = byId('spoken');
  const elementName = byId('element-name');

  // A site's host longer than the link's box goes on a line of its own (.long-site), measured
  // again whenever the window's size, and so the font's, changes.
  const link = byId('link');
  const fitLink = () => {
    link.classList.remove('long-site');
    if (link.scrollWidth > link.clientWidth + 0.5) link.classList.add('long-site');
  };
  fitLink();
  new ResizeObserver(fitLink).observe(byId('window'));

  // ---- pictures: the window's first one is in place from the start; the others come in two
  // packed blocks further down the file, the default form's right after this script and every
  // other one at the end. A block is unpacked when a picture of it is first asked for, once the
  // parser has gone past it; the script after each block says it has come (the event
  // tervix-pictures).
  const firstPicture = picture.getAttribute('src');
  const laterPictures = [];
  const blocks = ['tervix-next-pictures', 'tervix-pictures'];
  const pictureAt = (index) => {
    if (index === 0) return firstPicture;
    while (index > laterPictures.length && blocks.length > 0 && byId(blocks[0])?.nextSibling) {
      laterPictures.push(...tervixUnpack(byId(blocks.shift()).textContent));
    }
    return laterPictures[index - 1] || null;
  };

  // ---- picture forms: the switch and the address's fragment choose one; anything else is the default
  const formByKey = new Map(data.forms.map((form) => [form.key, form]));
  const defaultForm = data.forms[0];
  const formOfFragment = () => {
    let key = '';
    try {
      key = decodeURIComponent(location.hash.slice(1)).toLowerCase();
    } catch (damaged) {
      key = '';
    }
    return formByKey.get(key) || defaultForm;
  };
  let form = formOfFragment();

  // ---- the SCORM 1.2 LMS, when the page runs inside one (scorm.js): the progress and the
  // element shown, kept between sessions; «completed» once every combination is tried
  const lms = tervixLms;
  let reported = '';
  const reportProgress = () => {
    if (!lms.active) return;
    const progress = (trainer.tervix_progress() >>> 0).toString(16);
    const element = String(trainer.tervix_element_number());
    if (`${progress};${element}` === reported) return;
    reported = `${progress};${element}`;
    lms.state.progress = progress;
    lms.state.element = element;
    if (trainer.tervix_completed()) lms.completeTrainer();
    lms.save();
  };
  if (lms.connect()) {
    const saved = /^[0-9a-f]{1,8}$/.exec(lms.state.progress || '');
    if (saved) trainer.tervix_restore_progress(parseInt(saved[0], 16));
    lms.onFinish(() => {
      reportProgress();
      return trainer.tervix_completed() === 1;
    });
  }

  // ---- drawing
  const levelWords = (level) => (level < 0 ? 'не задан' : String(level));
  // An input button's name begins with what it shows, as a pupil who speaks to the page says it.
  const inputName = (n, level) => (level < 0 ? `? — вход X${n} не задан` : `${level} — вход X${n} = ${level}`);
  const outputWords = () => (trainer.tervix_input_a() >= 0 && trainer.tervix_input_b() >= 0
    ? textAt(trainer.tervix_output_text()).trim() : 'не определён');
  // Only what changed is written: the first screen is in the file already, and an image given
  // its own address again would be decoded again.
  const put = (element, text) => { if (element.textContent !== text) element.textContent = text; };
  const putAttribute = (element, name, value) => { if (element.getAttribute(name) !== value) element.setAttribute(name, value); };
  const draw = () => {
    const number = trainer.tervix_element_number();
    const label = textAt(trainer.tervix_element_label());
    const address = pictureAt(form.pictures[number - 1]);
    if (address) {
      putAttribute(picture, 'src', address);
    } else {
      // Not arrived yet: no picture rather than another element's; it comes with the rest.
      picture.removeAttribute('src');
      document.addEventListener('tervix-pictures', draw, { once: true });
    }
    putAttribute(picture, 'alt', `${label.trim()}, ${form.label}`);
    put(elementName, label);
    put(inputA, textAt(trainer.tervix_input_a_text()));
    put(inputB, textAt(trainer.tervix_input_b_text()));
    putAttribute(inputA, 'aria-label', inputName(1, trainer.tervix_input_a()));
    putAttribute(inputB, 'aria-label', inputName(2, trainer.tervix_input_b()));
    put(outputShown, textAt(trainer.tervix_output_text()));
    back.disabled = !trainer.tervix_back_enabled();
    next.disabled = !trainer.tervix_next_enabled();
    for (const radio of document.querySelectorAll('#forms input')) radio.checked = radio.value === form.key;
  };
  // What a screen reader says after a click. Every input click changes an input, so its words
  // differ from the ones before and are read out even when the output repeats; a step names the
  // new element, and a click at an end, which stays on the element, says so.
  const inputWords = () => `Вход X1: ${levelWords(trainer.tervix_input_a())}, вход X2: ${
    levelWords(trainer.tervix_input_b())}. Выход Y: ${outputWords()}`;
  const stepWords = (end) => (elementBefore) => {
    const label = textAt(trainer.tervix_element_label()).trim();
    const stayed = trainer.tervix_element_number() === elementBefore;
    return `${stayed ? `Это ${end} элемент. ` : ''}${label}: входы не заданы`;
  };

  // A disabled button keeps no focus: it goes to the other one, as the program's dialog moves it.
  const click = (action, words, other) => () => {
    const hadFocus = document.activeElement;
    const elementBefore = trainer.tervix_element_number();
    action();
    draw();
    spoken.textContent = words(elementBefore);
    if (hadFocus && hadFocus.disabled && other) other.focus();
    reportProgress();
  };
  inputA.addEventListener('click', click(trainer.tervix_click_input_a, inputWords));
  inputB.addEventListener('click', click(trainer.tervix_click_input_b, inputWords));
  back.addEventListener('click', click(trainer.tervix_click_back, stepWords('первый'), next));
  next.addEventListener('click', click(trainer.tervix_click_next, stepWords('последний'), back));
  for (const radio of document.querySelectorAll('#forms input')) {
    radio.addEventListener('change', () => {
      form = formByKey.get(radio.value) || defaultForm;
      // A same-document change of the fragment: no reload and no new history entry.
      location.replace(`#${form.key}`);
      draw();
    });
  }
  window.addEventListener('hashchange', () => {
    form = formOfFragment();
    draw();
  });

  trainer.tervix_start();
  // A session that goes on shows the element it left.
  const element = Number(lms.state.element);
  for (let steps = 0; lms.active && steps < trainer.tervix_element_count() && trainer.tervix_element_number() < element; steps += 1) {
    trainer.tervix_click_next();
  }
  draw();
  reportProgress();
  // «Проверь себя» comes after the trainer in the file, so that the trainer is usable sooner:
  // whichever of the two scripts runs second joins them.
  window.tervixTrainer = { trainer, data, pictureAt, draw, lms };
  if (typeof tervixQuiz !== 'undefined') tervixQuiz.attach(window.tervixTrainer);
  document.documentElement.dataset.ready = 'true';
})();
