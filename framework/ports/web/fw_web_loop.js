// The web port's page side: the module's one wait, the events queued for
// it, and the timers on the page's clock (web_loop.cpp runs them).
var fwWebLoop = (function () {
  "use strict";
  var state = fwWebPage.state;

  // The page's timers fire no sooner than a millisecond after they are set,
  // and a task after an input often waits for the next frame, where a
  // program asking for the shortest period wants its tick as soon as the
  // events before it are taken and the window repainted.
  var SHORTEST_MS = 1;

  var queue = [];
  var wake = null;
  var prompt = [];           // first ticks of shortest timers, run when the script ends
  var promptRoundDone = false;   // this task had its round of them
  var timers = new Map();    // "window:id" -> {handle, queued}

  function post(kind, dlg, w, value, key) {
    // Anything but a tick comes from a task of its own: a new round of
    // prompt ticks may follow it, whatever the reset's timer still waits for.
    if (kind !== state.P.Event.Timer) promptRoundDone = false;
    queue.push({ kind: kind, dlg: dlg, w: w, value: value, key: key });
    if (wake) {
      var resume = wake;
      wake = null;
      resume();
    }
  }

  // The events of a dialog that went are dropped.
  function forget(dlg) {
    queue = queue.filter(function (ev) { return ev.dlg !== dlg; });
  }

  // Runs tick once the script running now has ended (the module waits
  // then: it has taken the events queued and repainted), in the same task,
  // so that no frame and no other task of the browser comes between. One
  // round a task: a timer set again from its tick gets the interval, and
  // the page is never starved.
  function tickPromptly(tick) {
    if (promptRoundDone) return false;
    prompt.push(tick);
    if (prompt.length > 1) return true;
    Promise.resolve().then(function () {
      var ticks = prompt;
      prompt = [];
      promptRoundDone = true;
      setTimeout(function () { promptRoundDone = false; }, 0);
      ticks.forEach(function (f) { f(); });
    });
    return true;
  }

  // Timers whose first tick is prompt: their interval starts once the
  // module has taken that tick and waits again, if it has not killed them
  // (a redraw request's timer is killed in its tick, and never makes one).
  var intervalsDue = [];
  function startIntervals() {
    intervalsDue = intervalsDue.filter(function (due) {
      var t = due.timer;
      if (timers.get(due.key) !== t) return false;
      if (!t.prompted) return true;
      t.handle = setInterval(due.tick, due.ms);
      return false;
    });
  }

  function wait() {
    fwWebFiles.idle();
    if (intervalsDue.length) startIntervals();
    return new Promise(function (resolve) {
      if (queue.length) resolve();
      else wake = resolve;
    });
  }

  function next(out) {
    var ev = queue.shift();
    if (!ev) return 0;
    if (ev.kind === state.P.Event.Timer) {
      var t = timers.get(ev.key);
      if (t) t.queued = false;
    }
    var i = out >> 2;
    HEAP32[i] = ev.kind;
    HEAP32[i + 1] = ev.dlg;
    HEAP32[i + 2] = ev.w;
    HEAP32[i + 3] = ev.value;
    return 1;
  }

  // At most one tick of a timer waits in the queue; killing the timer
  // drops it. The shortest period ticks first once the module waits,
  // behind the input already queued, then at the interval.
  function setTimer(w, dlg, id, ms) {
    killTimer(w, id);
    var key = w + ":" + id;
    var t = { queued: false, handle: 0, prompted: false };
    var tick = function () {
      if (t.queued || timers.get(key) !== t) return;
      t.queued = true;
      post(state.P.Event.Timer, dlg, w, id, key);
    };
    timers.set(key, t);
    var first = ms <= SHORTEST_MS && tickPromptly(function () {
      tick();
      t.prompted = true;
    });
    if (first) intervalsDue.push({ key: key, timer: t, tick: tick, ms: ms });
    else t.handle = setInterval(tick, ms);
  }

  function killTimer(w, id) {
    var key = w + ":" + id;
    var t = timers.get(key);
    if (!t) return;
    clearInterval(t.handle);
    timers.delete(key);
    queue = queue.filter(function (ev) { return ev.key !== key; });
  }

  return { post: post, forget: forget, wait: wait, next: next, setTimer: setTimer, killTimer: killTimer };
})();
