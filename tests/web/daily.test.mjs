// The boards of the day in the browser's engine: the browser build's
// generator (32-bit wasm, run by node) makes exactly the golden boards that
// the desktop build makes (tests/daily/golden_boards.txt).
// Run by CTest (label web); see tests/web/CMakeLists.txt.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import { test } from "node:test";

test("the golden boards of the day", () => {
  const golden = fs.readFileSync(process.env.PEXIRO_GOLDEN_BOARDS, "utf8");
  const boards = golden.split("\n").filter((line) => !line.startsWith("# ")).join("\n");
  // Each header names its day, difficulty and number: "board 0 N daily:DATE:NAME W H".
  const triples = [];
  for (const match of boards.matchAll(/^board \d+ (\d+) daily:([\d-]+):(\w+) /gm)) {
    triples.push(match[2], match[3], match[1]);
  }
  assert.equal(triples.length, 30, "ten golden boards");
  // Emscripten 3.1.6 loads its wasm with fetch() when node has one, which
  // cannot read a file path.
  const made = execFileSync("node", ["--no-experimental-fetch", process.env.PEXIRO_DAILY_BOARDS,
                                     ...triples], { encoding: "utf8" });
  assert.equal(made, boards);
});
