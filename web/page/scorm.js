'use strict';
// The SCORM 1.2 learning platform, when the page runs inside one: finding its API, the calls
// the page makes, what it keeps between sessions (cmi.suspend_data) and what the pupil is told
// when something is not saved. Without a platform, or when it refuses LMSInitialize, the page
// is the plain page and calls nothing.
const tervixLms = (() => {
  // The API is on a window above the page's, or above the window that opened it.
  const findFrom = (start) => {
    for (let win = start, hops = 0; win && hops < 10; hops += 1) {
      try {
        if (win.API && typeof win.API.LMSInitialize === 'function') return win.API;
        if (win.parent === win) break;
        win = win.parent;
      } catch (otherOrigin) {
        return null;
      }
    }
    return null;
  };
  const findApi = () => {
    const openers = [];
    try {
      openers.push(window.opener, window.top && window.top.opener);
    } catch (otherOrigin) {
      // An opener of another origin keeps no API for us.
    }
    for (const start of [window, ...openers]) {
      const api = start ? findFrom(start) : null;
      if (api) return api;
    }
    return null;
  };

  const lms = {
    active: false,
    // «browse» (and «review»): the pupil looks; nothing is scored and no status is set.
    browse: false,
    status: '',
    masteryScore: -1,
    interactionCount: 0,
    // What the page keeps between sessions, by key: progress, mode, element, round.
    state: {},
  };
  let api = null;
  let startedAt = 0;
  let finished = false;
  // Every value set since the last commit the platform answered "true": set again before each
  // later commit. A platform may mark values as sent before it knows its save worked (Moodle's
  // player does), and then a retried commit sends nothing; so what was set before a commit that
  // failed is also kept in this browser (owed) until a later session has read it back as stored.
  const unconfirmed = new Map();
  let owed = new Map();
  let owedKey = '';
  // Another tab holds this lesson's attempt: this one records nothing.
  let owner = 'unknown';
  const finishers = [];

  const say = (text) => {
    const notice = document.getElementById('lms-notice');
    if (notice && notice.textContent !== text) notice.textContent = text;
  };
  const unsaved = () => {
    const code = String(api.LMSGetLastError());
    say(`Ответы пока не сохранены: сайт курса не принял их (ошибка ${code}). Не закрывайте урок, Тервикс попробует ещё раз после следующего ответа.`);
  };
  const keepOwed = () => {
    try {
      if (owed.size) localStorage.setItem(owedKey, JSON.stringify([...owed]));
      else localStorage.removeItem(owedKey);
    } catch (noStorage) {
      // A browser that keeps nothing: what is owed lives as long as the page.
    }
  };
  const readOwed = () => {
    try {
      return new Map(JSON.parse(localStorage.getItem(owedKey) || '[]'));
    } catch (noStorage) {
      return new Map();
    }
  };

  // CMITimespan, HHHH:MM:SS.SS.
  const two = (n) => String(n).padStart(2, '0');
  lms.timespan = (milliseconds) => {
    const hundredths = Math.min(Math.max(Math.round(milliseconds / 10), 0), 9999 * 360000 + 359999);
    const hours = Math.floor(hundredths / 360000);
    const minutes = Math.floor(hundredths / 6000) % 60;
    const seconds = Math.floor(hundredths / 100) % 60;
    return `${String(hours).padStart(4, '0')}:${two(minutes)}:${two(seconds)}.${two(hundredths % 100)}`;
  };

  lms.set = (element, value) => {
    if (!lms.active || finished || owner === 'elsewhere') return;
    unconfirmed.set(element, String(value));
  };

  lms.commit = () => {
    if (!lms.active || finished || owner !== 'this') return;
    let ok = true;
    for (const [element, value] of unconfirmed) ok = String(api.LMSSetValue(element, value)) === 'true' && ok;
    ok = String(api.LMSCommit('')) === 'true' && ok;
    if (ok) {
      // A value that changed since a failed commit went with this one; an unchanged one may not
      // have, and stays owed.
      for (const [element, value] of unconfirmed) if (owed.has(element) && owed.get(element) !== value) owed.delete(element);
      if (owed.size) keepOwed();
      unconfirmed.clear();
      say('');
      return;
    }
    for (const [element, value] of unconfirmed) owed.set(element, value);
    keepOwed();
    unsaved();
  };

  const encode = () => ['progress', 'element', 'mode', 'round']
    .filter((key) => lms.state[key] !== undefined && lms.state[key] !== '')
    .map((key) => (key === 'progress' ? `tervix-progress:${lms.state.progress}` : `${key}:${lms.state[key]}`))
    .join(';');
  const decode = (text) => {
    const state = {};
    for (const part of String(text).split(';')) {
      const colon = part.indexOf(':');
      if (colon < 0) continue;
      const key = part.slice(0, colon) === 'tervix-progress' ? 'progress' : part.slice(0, colon);
      if (['progress', 'mode', 'element', 'round'].includes(key)) state[key] = part.slice(colon + 1);
    }
    return state;
  };
  // SCORM 1.2 keeps at most 4,096 characters; what the page keeps is far less, and a state that
  // grew beyond it is not sent at all rather than cut.
  // With the state go the session's time and its exit: a closed tab, whose save on leaving may
  // fail, loses only the seconds since.
  lms.save = () => {
    if (!lms.active) return;
    const text = encode();
    if (text.length <= 4096) lms.set('cmi.suspend_data', text);
    lms.set('cmi.core.session_time', lms.timespan(Date.now() - startedAt));
    lms.set('cmi.core.exit', 'suspend');
    lms.commit();
  };

  // The status a finished round or the explored trainer gives, unless browsing.
  lms.setStatus = (status) => {
    if (!lms.active || lms.browse) return;
    lms.status = status;
    lms.set('cmi.core.lesson_status', status);
  };
  lms.completeTrainer = () => {
    if (['completed', 'passed', 'failed'].includes(lms.status)) return;
    lms.setStatus('completed');
  };

  // Each callback says whether the session leaves nothing to resume.
  lms.onFinish = (callback) => finishers.push(callback);

  lms.connect = () => {
    api = findApi();
    if (!api || String(api.LMSInitialize('')) !== 'true') {
      api = null;
      return false;
    }
    lms.active = true;
    startedAt = Date.now();
    const mode = String(api.LMSGetValue('cmi.core.lesson_mode'));
    lms.browse = mode === 'browse' || mode === 'review';
    lms.status = String(api.LMSGetValue('cmi.core.lesson_status'));
    const mastery = String(api.LMSGetValue('cmi.student_data.mastery_score'));
    lms.masteryScore = /^\d+(\.\d+)?$/.test(mastery) && Number(mastery) <= 100 ? Math.round(Number(mastery)) : -1;
    const count = Number(String(api.LMSGetValue('cmi.interactions._count')));
    lms.interactionCount = Number.isInteger(count) && count > 0 ? count : 0;
    const storedCount = lms.interactionCount;
    owedKey = `tervix-owed:${location.pathname}:${String(api.LMSGetValue('cmi.core.student_id'))}`;
    const earlier = readOwed();
    // What an earlier session could not save: its state is the newer one.
    lms.state = decode(earlier.get('cmi.suspend_data') ?? api.LMSGetValue('cmi.suspend_data'));
    if (!['completed', 'passed', 'failed'].includes(lms.status)) lms.setStatus('incomplete');
    const claim = (held) => {
      if (!held) {
        owner = 'elsewhere';
        unconfirmed.clear();
        say('Урок уже открыт в другой вкладке. Работайте в ней: здесь ответы не записываются.');
        return;
      }
      owner = 'this';
      sendOwed(earlier, storedCount);
      lms.commit();
    };
    // One tab of a lesson at a time: the first holds the lock for as long as it is open; a
    // session that follows in the same tab waits the moment the one before needs to let go.
    if (navigator.locks) {
      // A browser without timed signals asks once, and finds the lock taken or not.
      const waiting = typeof AbortSignal.timeout === 'function' ? { signal: AbortSignal.timeout(2000) } : { ifAvailable: true };
      navigator.locks.request(`tervix-lesson:${owedKey}`, waiting,
        (lock) => { claim(lock); return new Promise(() => {}); }).catch(() => claim(null));
    } else {
      claim(true);
    }
    window.addEventListener('pagehide', () => {
      if (finished || owner !== 'this') return;
      // A browser may refuse a save while the page closes (Chromium refuses Moodle's): what the
      // answers committed is there already.
      try {
        let done = true;
        for (const callback of finishers) done = callback() && done;
        lms.set('cmi.core.session_time', lms.timespan(Date.now() - startedAt));
        lms.set('cmi.core.exit', done ? '' : 'suspend');
        const text = encode();
        if (text.length <= 4096) lms.set('cmi.suspend_data', text);
        lms.commit();
        finished = true;
        api.LMSFinish('');
      } catch (closing) {
        finished = true;
      }
    });
    return true;
  };
  // An earlier session's values that the platform does not hold: a readable value that reads
  // otherwise, an interaction past the count it stored. Sent now, under this session's numbers.
  const sendOwed = (earlier, storedCount) => {
    owed = new Map();
    const writeOnly = ['cmi.core.session_time', 'cmi.core.exit'];
    const renumbered = new Map();
    // After any answer this session gave before the lock came: nothing is written over.
    const base = Math.max(lms.interactionCount, storedCount);
    for (const [element, value] of earlier) {
      const interaction = /^cmi\.interactions\.(\d+)\.(.*)$/.exec(element);
      if (writeOnly.includes(element)) continue;
      if (interaction) {
        if (Number(interaction[1]) < storedCount) continue;
        if (!renumbered.has(interaction[1])) renumbered.set(interaction[1], base + renumbered.size);
        unconfirmed.set(`cmi.interactions.${renumbered.get(interaction[1])}.${interaction[2]}`, value);
      } else if (String(api.LMSGetValue(element)) !== value && !unconfirmed.has(element)) {
        unconfirmed.set(element, value);
        if (element === 'cmi.core.lesson_status') lms.status = value;
      }
    }
    lms.interactionCount = base + renumbered.size;
    keepOwed();
  };
  lms.owesCommit = () => unconfirmed.size > 0;
  return lms;
})();
