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
  // What the platform refused, sent again before the next commit.
  const pending = new Map();
  let commitOwed = false;
  const finishers = [];

  const say = (text) => {
    const notice = document.getElementById('lms-notice');
    if (notice && notice.textContent !== text) notice.textContent = text;
  };
  const refused = () => {
    const code = String(api.LMSGetLastError());
    const words = String(api.LMSGetErrorString(code));
    say(`Результат пока не сохранён (ошибка ${code}: ${words}); Тервикс попробует ещё раз.`);
  };
  const send = (element, value) => {
    if (String(api.LMSSetValue(element, value)) === 'true') {
      pending.delete(element);
      return true;
    }
    pending.set(element, value);
    return false;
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
    if (!lms.active || finished) return;
    if (!send(element, String(value))) refused();
  };

  lms.commit = () => {
    if (!lms.active || finished) return;
    let ok = true;
    for (const [element, value] of [...pending]) ok = send(element, value) && ok;
    if (String(api.LMSCommit('')) === 'true') {
      commitOwed = false;
    } else {
      commitOwed = true;
      ok = false;
    }
    if (ok) say('');
    else refused();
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
  lms.save = () => {
    if (!lms.active) return;
    const text = encode();
    if (text.length <= 4096) lms.set('cmi.suspend_data', text);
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
    lms.state = decode(api.LMSGetValue('cmi.suspend_data'));
    if (!['completed', 'passed', 'failed'].includes(lms.status)) lms.setStatus('incomplete');
    lms.commit();
    window.addEventListener('pagehide', () => {
      if (finished) return;
      let done = true;
      for (const callback of finishers) done = callback() && done;
      lms.set('cmi.core.session_time', lms.timespan(Date.now() - startedAt));
      lms.set('cmi.core.exit', done ? '' : 'suspend');
      const text = encode();
      if (text.length <= 4096) lms.set('cmi.suspend_data', text);
      lms.commit();
      finished = true;
      api.LMSFinish('');
    });
    return true;
  };
  lms.owesCommit = () => commitOwed || pending.size > 0;
  return lms;
})();
