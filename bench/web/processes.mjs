// The memory of a browser's processes, read from /proc, for the benchmarks
// that measure what a page costs over time.
import fs from 'node:fs';

// The process `root` and every process below it.
export function processTree(root) {
    const parent = new Map();
    for (const name of fs.readdirSync('/proc')) {
        if (/^\d+$/.test(name)) {
            try {
                const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
                parent.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
            } catch {
                // The process ended meanwhile.
            }
        }
    }
    const found = [root];
    for (let i = 0; i < found.length; i += 1) {
        for (const [pid, ppid] of parent) {
            if (ppid === found[i]) {
                found.push(pid);
            }
        }
    }
    return found;
}

// A process's proportional (PSS) and resident (RSS) memory in bytes; none
// for a process that has ended.
export function memoryOf(pid) {
    try {
        const text = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
        const kB = (key) => Number(new RegExp(`^${key}:\\s+(\\d+) kB`, 'm').exec(text)[1]) * 1024;
        return { pss: kB('Pss'), rss: kB('Rss') };
    } catch {
        return { pss: 0, rss: 0 };
    }
}
