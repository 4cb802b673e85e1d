// The page's side of appform on the web machine (platform/web/form_machine.cpp):
// an 80x25 terminal in the page, in the PC's sixteen text colours. The keys
// typed there go to the form as a terminal sends them; the record it saves
// is offered as a download. window.form tells a test how the run goes.
const form = window.form = { downloads: [], ended: null, console: '' };
const consoleText = document.getElementById('console');

// The VGA's text colours, in the terminal's order.
const colours = ['#000000', '#AA0000', '#00AA00', '#AA5500', '#0000AA', '#AA00AA', '#00AAAA', '#AAAAAA',
                 '#555555', '#FF5555', '#55FF55', '#FFFF55', '#5555FF', '#FF55FF', '#55FFFF', '#FFFFFF'];
const names = ['black', 'red', 'green', 'yellow', 'blue', 'magenta', 'cyan', 'white'];
const theme = { background: '#000000', foreground: '#AAAAAA', cursor: '#AAAAAA' };
names.forEach((name, i) => {
  theme[name] = colours[i];
  theme['bright' + name[0].toUpperCase() + name.slice(1)] = colours[i + 8];
});

const terminal = new Terminal({ cols: 80, rows: 25, theme, fontSize: 18, scrollback: 0,
                                fontFamily: '"DejaVu Sans Mono", monospace' });
terminal.open(document.getElementById('terminal'));
terminal.focus();
// The terminal's rows as text.
form.rows = () => Array.from({ length: terminal.rows },
                             (_, i) => terminal.buffer.active.getLine(i)?.translateToString(true) ?? '');

const typed = [];
let waiting = null;
terminal.onData((data) => {
  if (waiting) { const resolve = waiting; waiting = null; resolve(data); } else typed.push(data);
});

const page = {
  write(text) { terminal.write(text); },
  read() { return typed.length ? Promise.resolve(typed.shift()) : new Promise((resolve) => { waiting = resolve; }); },
  download(name, bytes) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    form.downloads.push({ name, size: bytes.length });
  },
  programEnded(status) {
    form.ended = status;
    form.console += `[appform: exit status ${status}]\n`;
    consoleText.textContent = form.console;
    terminal.options.cursorBlink = false;
  },
};

window.Module = { page, print: (text) => console.log(text), printErr: (text) => console.warn(text) };
const script = document.createElement('script');
script.src = 'appform.js';
document.body.appendChild(script);
