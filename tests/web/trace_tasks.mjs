// What fills the page's long tasks, from a chromium trace (puppeteer's page.tracing): every
// task of 50 ms or more on the page's main thread after the page's console.timeStamp('first
// title frame'), broken down by the events inside it, each by its own time (its length less
// the events nested in it), so that the game's script, the browser's rendering update and
// its garbage collection are told apart.
import { readFileSync } from 'node:fs';

export const traceCategories = [
  'toplevel', 'devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8.execute',
  'disabled-by-default-v8.gc', 'blink.user_timing',
];
const longTask = 50_000;  // µs
const taskNames = new Set(['ThreadControllerImpl::RunTask', 'RunTask']);

// An event's name, with what says whose it is: the script function called, the DOM event
// dispatched, the timer or frame fired.
function label(e) {
  const d = e.args?.data ?? {};
  if (e.name === 'FunctionCall') return `FunctionCall ${d.functionName || (d.url ?? '').split('/').at(-1) || '?'}`;
  if (e.name === 'EventDispatch') return `EventDispatch ${d.type ?? '?'}`;
  return e.name;
}

export function readTrace(file) {
  const json = JSON.parse(readFileSync(file, 'utf8'));
  return Array.isArray(json) ? json : json.traceEvents;
}

// The long tasks after the mark, longest first: { ts, dur, self: Map(label → µs) }.
export function longTasks(events) {
  const mark = events.find((e) => e.name === 'TimeStamp' && e.args?.data?.message === 'first title frame');
  if (!mark) return null;
  const onThread = events.filter((e) => e.pid === mark.pid && e.tid === mark.tid);
  // Begin/end pairs as complete events, so that everything nests by its interval.
  const complete = [];
  const open = [];
  for (const e of onThread) {
    if (e.ph === 'X' && e.dur !== undefined) complete.push(e);
    else if (e.ph === 'B') open.push(e);
    else if (e.ph === 'E' && open.length) {
      const b = open.pop();
      complete.push({ ...b, ph: 'X', dur: e.ts - b.ts, args: { ...b.args, ...e.args } });
    }
  }
  complete.sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const tasks = [];
  const stack = [];  // { e, task, children }
  const close = (until) => {
    while (stack.length && stack.at(-1).e.ts + stack.at(-1).e.dur <= until) {
      const { e, task, children } = stack.pop();
      if (task) task.self.set(label(e), (task.self.get(label(e)) ?? 0) + Math.max(0, e.dur - children));
    }
  };
  for (const e of complete) {
    close(e.ts);
    const parent = stack.at(-1);
    if (parent) parent.children += e.dur;
    let task = parent?.task ?? null;
    if (!task && taskNames.has(e.name) && e.dur >= longTask && e.ts >= mark.ts) {
      task = { ts: e.ts - mark.ts, dur: e.dur, self: new Map() };
      tasks.push(task);
    }
    stack.push({ e, task, children: 0 });
  }
  close(Infinity);
  return tasks.sort((a, b) => b.dur - a.dur);
}

const ms = (us) => (us / 1000).toFixed(1).padStart(6);
const top = (self, n) => [...self].sort((a, b) => b[1] - a[1]).slice(0, n);

export function printTrace(events, file, shown = 8) {
  const tasks = longTasks(events);
  console.log(`trace ${file}:`);
  if (!tasks) return console.log('  no first title frame marked in it');
  const all = new Map();
  for (const t of tasks) for (const [k, v] of t.self) all.set(k, (all.get(k) ?? 0) + v);
  const total = tasks.reduce((sum, t) => sum + t.dur, 0);
  console.log(`  ${tasks.length} long tasks after the first title frame, ${ms(total).trim()} ms; their own time by event:`);
  for (const [k, v] of top(all, 16)) console.log(`  ${ms(v)} ms ${(100 * v / total).toFixed(0).padStart(3)} %  ${k}`);
  console.log(`  the ${Math.min(shown, tasks.length)} longest (s after the first title frame, ms):`);
  for (const t of tasks.slice(0, shown)) {
    console.log(`  ${(t.ts / 1e6).toFixed(2).padStart(7)} ${ms(t.dur)}: ${top(t.self, 6).map(([k, v]) => `${k} ${(v / 1000).toFixed(1)}`).join(', ')}`);
  }
}
