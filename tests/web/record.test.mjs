// The page's merge of two progress records (host/web/record.js), in node:
// a record written by this tab meets the one another tab stored meanwhile.
import assert from "node:assert/strict";
import fs from "node:fs";
import { test } from "node:test";
import vm from "node:vm";

const source = fs.readFileSync(new URL("../../host/web/record.js", import.meta.url), "utf8");
const sandbox = {};
vm.runInNewContext(`${source}\nthis.PexiroRecord = PexiroRecord;`, sandbox);
const { merge, hints } = sandbox.PexiroRecord;

const SOLVED = 28;
// A 228-byte record with `hintCount` hints and the given campaign levels
// (0..199) solved; `flags` sets reserved bytes (offset: value).
function record({ hintCount = 0, solved = [], flags = {} } = {}) {
  const bytes = new Uint8Array(228);
  new DataView(bytes.buffer).setInt32(12, hintCount, true);
  for (const level of solved) bytes[SOLVED + level] = 1;
  for (const [at, value] of Object.entries(flags)) bytes[Number(at)] = value;
  return bytes;
}
const solvedLevels = (bytes) =>
  [...bytes.subarray(SOLVED)].flatMap((mark, level) => (mark ? [level] : []));

test("merging records", () => {
  const cases = [
    {
      name: "nobody else wrote: this tab's record as it is, hints spent included",
      base: record({ hintCount: 3, solved: [0] }),
      stored: record({ hintCount: 3, solved: [0] }),
      mine: record({ hintCount: 1, solved: [0, 1] }),
      hints: 1, solved: [0, 1],
    },
    {
      name: "another tab solved a level and bought hints",
      base: record({ hintCount: 3 }),
      stored: record({ hintCount: 8, solved: [7] }),
      mine: record({ hintCount: 2, solved: [0] }),
      hints: 7, solved: [0, 7],
    },
    {
      name: "this tab found no record: the union, the larger hint stock",
      base: null,
      stored: record({ hintCount: 5, solved: [3, 120] }),
      mine: record({ hintCount: 3, solved: [0] }),
      hints: 5, solved: [0, 3, 120],
    },
    {
      name: "a mark this tab's play cleared stays cleared",
      base: record({ solved: [2, 4] }),
      stored: record({ solved: [2, 4, 9] }),
      mine: record({ solved: [4] }),
      hints: 0, solved: [4, 9],
    },
    {
      name: "the hint stock never goes below nothing",
      base: record({ hintCount: 5 }),
      stored: record({ hintCount: 2 }),
      mine: record({ hintCount: 0 }),
      hints: 0, solved: [],
    },
    {
      name: "the last level of the last stage counts",
      base: record(),
      stored: record({ solved: [199] }),
      mine: record({ solved: [150] }),
      hints: 0, solved: [150, 199],
    },
  ];
  for (const c of cases) {
    const merged = merge(c.mine, c.base, c.stored);
    assert.equal(hints(merged), c.hints, c.name);
    assert.deepEqual(solvedLevels(merged), c.solved, c.name);
  }
});

test("merging keeps the other bytes of whoever changed them", () => {
  const base = record({ flags: { 0: 4, 24: 1 } });
  const stored = record({ flags: { 0: 9, 24: 1 } });  // another tab changed byte 0
  const mine = record({ flags: { 0: 4, 24: 0 } });    // this tab changed byte 24
  const merged = merge(mine, base, stored);
  assert.equal(merged[0], 9);
  assert.equal(merged[24], 0);
});

test("what is not a whole record is written as it is", () => {
  const mine = record({ hintCount: 2, solved: [5] });
  for (const stored of [null, new Uint8Array(100), new Uint8Array(229)]) {
    assert.equal(merge(mine, null, stored), mine);
  }
  const short = new Uint8Array(12);
  assert.equal(merge(short, null, record({ solved: [1] })), short);
});
