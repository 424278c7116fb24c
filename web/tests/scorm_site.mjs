// The SCORM package unpacked into a folder with the test LMS's harness page and scorm-again's
// API beside it, as the package's tests serve it: { folder, remove }.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));

export const scormSite = (packageFile) => {
  const folder = mkdtempSync(join(tmpdir(), 'tervix-scorm-'));
  execFileSync('unzip', ['-q', packageFile, '-d', join(folder, 'sco')]);
  copyFileSync(join(here, 'scorm_harness.html'), join(folder, 'harness.html'));
  copyFileSync(join(here, '..', 'node_modules', 'scorm-again', 'dist', 'scorm12.min.js'), join(folder, 'scorm12.min.js'));
  return { folder, remove: () => rmSync(folder, { recursive: true, force: true }) };
};
