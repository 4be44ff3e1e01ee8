#include "explain/page_assets.h"

namespace crew::explain {

// On a narrow screen (a phone) every table keeps its columns at the width of
// their content and scrolls sideways in its own box when it is wider than the
// screen, so that no text runs into the next cell; the heading is shorter, so
// that the first screenful holds it, the search and the totals. On a screen
// the browser lays out the hundreds of employees' sections and vacancies only
// as they come into view, so that the page opens at once at the limits.
const std::string_view kPageStyle = R"css(
[hidden] { display: none !important; }
:root { color-scheme: light; --line: #b9c0c8; --head: #e8ecf0; --vacant: #8a1c1c; }
body { font: 15px/1.45 system-ui, "DejaVu Sans", Arial, sans-serif; color: #1a1a1a;
  background: #fff; max-width: 62rem; margin: 0 auto; padding: 0 1rem 3rem; }
h1 { font-size: 1.6rem; margin: 1.2rem 0 0.3rem; }
h2 { font-size: 1.3rem; margin: 2rem 0 0.6rem; border-bottom: 2px solid var(--line); }
h3 { font-size: 1.05rem; margin: 1.2rem 0 0.3rem; }
header p { margin: 0.3rem 0; }
table { border-collapse: collapse; margin: 0.4rem 0 1rem; font-variant-numeric: tabular-nums; }
th, td { border: 1px solid var(--line); padding: 0.2rem 0.5rem; text-align: left;
  vertical-align: top; }
thead th { background: var(--head); }
thead th.title { background: #d3dae1; font-size: 1.02rem; }
td.number, th.number, table.job tr:not(.vacant) td:first-child, table.without td:first-child {
  text-align: right; }
caption { text-align: left; font-weight: bold; padding: 0.2rem 0; }
.totals { display: flex; flex-wrap: wrap; align-items: flex-start; column-gap: 2rem; }
.totals table { margin-bottom: 0.4rem; }
table.job { width: 100%; table-layout: fixed; }
col.seniority { width: 14%; }
col.number { width: 24%; }
tr.shift th { background: #f4f6f8; }
tr.vacant td { color: var(--vacant); font-style: italic; }
.sha { font-family: "DejaVu Sans Mono", monospace; font-size: 0.85em; word-break: break-all; }
nav ul { padding: 0; margin: 0.4rem 0; list-style: none; display: flex; flex-wrap: wrap;
  gap: 0.2rem 1.2rem; }
.employee { border-top: 1px solid var(--line); padding-top: 0.2rem; }
.employee ul, .vacancy ul { margin: 0.2rem 0 0.6rem; }
.employee p, .vacancy p { margin: 0.3rem 0; }
dl.legend { display: grid; grid-template-columns: max-content 1fr; gap: 0.1rem 1rem; }
dl.legend dt { font-weight: bold; }
dl.legend dd { margin: 0; }
ul.jobs { columns: 16rem; column-gap: 2rem; padding-left: 0; list-style: none; }
.note { font-style: italic; }
.search { position: sticky; top: 0; z-index: 1; background: #fff; padding: 0.4rem 0;
  margin: 0.4rem 0 0; border-bottom: 1px solid var(--line); display: flex; flex-wrap: wrap;
  align-items: center; gap: 0.2rem 1rem; }
.search input[type=search] { font: inherit; width: 16rem; max-width: 100%; }
.search output { font-style: italic; }
th button { font: inherit; font-weight: bold; border: 0; background: none; padding: 0;
  cursor: pointer; text-align: left; }
th[aria-sort=ascending] button::after { content: " \25B2"; }
th[aria-sort=descending] button::after { content: " \25BC"; }
.employee:target, .vacancy:target, table.job:target { background: #fff6cc; }
@media screen {
  section.employee, section.vacancy { content-visibility: auto;
    contain-intrinsic-size: auto 10rem; }
}
@media (max-width: 40rem) {
  body { font-size: 14px; padding: 0 0.6rem 2rem; }
  h1 { font-size: 1.3rem; margin-top: 0.6rem; }
  h2 { margin-top: 1.4rem; }
  nav ul { gap: 0.1rem 0.8rem; font-size: 0.95em; }
  table { display: block; max-width: 100%; overflow-x: auto; }
  table.job { width: auto; table-layout: auto; }
  col.seniority, col.number { width: auto; }
  th, td { padding: 0.15rem 0.35rem; }
  dl.legend { grid-template-columns: 1fr; }
  dl.legend dd { margin: 0 0 0.3rem 1rem; }
}
@media print {
  body { font-size: 9.5pt; max-width: none; padding: 0; }
  .search, nav { display: none; }
  a { color: inherit; text-decoration: none; }
  thead { display: table-header-group; }
  tfoot { display: table-footer-group; }
  tr, li, p, dt, dd { break-inside: avoid; page-break-inside: avoid; }
  tr.shift { break-after: avoid; page-break-after: avoid; }
  h2, h3, .employee p:first-of-type { break-after: avoid; page-break-after: avoid; }
  h2 { margin-top: 1.2rem; }
  .employee:target, .vacancy:target, table.job:target { background: none; }
}
@page { margin: 14mm 12mm; }
)css";

// The search box finds what the clerk types, in the parts of the page that
// list employees (placements, those without work, vacancies, every
// employee's part); the totals and the data files stay as they are. A number
// is a seniority, matched whole (leading zeros aside); other text is a part
// of a name, a job (a table's heading: the table shown whole) or a shift's
// name (that shift's rows of every job), letter case aside. The sections of
// the employees found are shown; the text of the explanations is searched
// only when "also in explanations" is ticked. The count says what was found.
// A heading of a sortable table sorts the rows of each of its bodies (a job's
// shifts) by that column, numbers as numbers, vacant positions last; pressed
// again, the other way round. Nothing in it reads "</" or "//" (no
// comments), so that a test can tell the page refers to nothing outside and
// its script ends where it should.
const std::string_view kPageScript = R"js(
(function () {
  "use strict";
  var main = document.querySelector("main");
  if (!main || !document.createElement("input").addEventListener) return;
  var each = function (list, f) { Array.prototype.forEach.call(list, f); };
  var make = function (tag, text) {
    var el = document.createElement(tag);
    if (text) el.textContent = text;
    return el;
  };
  var low = function (el) { return el ? el.textContent.trim().toLowerCase() : ""; };
  var number = function (s) { return /^[0-9]+$/.test(s) ? String(Number(s)) : null; };

  var box = make("p");
  box.className = "search";
  var label = make("label", "Search the page: ");
  var input = make("input");
  input.type = "search";
  input.placeholder = "a name, a seniority, a job, a shift";
  label.appendChild(input);
  var also = make("label");
  var deep = make("input");
  deep.type = "checkbox";
  also.appendChild(deep);
  also.appendChild(document.createTextNode(" also in explanations"));
  var count = make("output");
  count.setAttribute("aria-live", "polite");
  box.appendChild(label);
  box.appendChild(also);
  box.appendChild(count);
  main.insertBefore(box, main.firstChild);

  var person = function (el, sen, name) {
    return { el: el, sen: number(sen), name: name.toLowerCase() };
  };
  var tables = [];
  each(main.querySelectorAll("table.job"), function (t) {
    var title = low(t.tHead.rows[0]);
    var cut = title.lastIndexOf(": ");
    var table = { el: t, job: cut < 0 ? title : title.slice(0, cut), bodies: [] };
    each(t.tBodies, function (b) {
      var body = { el: b, shift: low(b.rows[0]), rows: [] };
      each(b.rows, function (r, i) {
        if (i === 0) return;
        body.rows.push(r.classList.contains("vacant") ? { el: r, vacant: true } :
          person(r, low(r.cells[0]), low(r.cells[2])));
      });
      table.bodies.push(body);
    });
    tables.push(table);
  });
  var without = [];
  var withoutTable = main.querySelector("table.without");
  if (withoutTable) {
    each(withoutTable.tBodies[0].rows, function (r) {
      without.push(person(r, low(r.cells[0]), low(r.cells[1])));
    });
  }
  var sections = [];
  each(main.querySelectorAll(".employee"), function (s) {
    var head = low(s.querySelector("h3"));
    var at = head.lastIndexOf(" (seniority ");
    var it = person(s, at < 0 ? "" : head.slice(at + 12, -1), at < 0 ? head : head.slice(0, at));
    it.text = s.textContent.toLowerCase();
    sections.push(it);
  });
  var vacancies = [];
  each(main.querySelectorAll(".vacancy"), function (v) {
    var head = low(v.querySelector("h3"));
    var words = head.split(/[ ,:.]+/);
    vacancies.push({ el: v, head: head, shifts: words, text: v.textContent.toLowerCase() });
  });
  var shiftNames = ["days", "swing", "grave", "relief"];

  var search = function () {
    var q = input.value.trim().toLowerCase().replace(/\s+/g, " ");
    var n = q === "" ? null : number(q);
    var shift = shiftNames.indexOf(q) >= 0 ? q : null;
    var word = n !== null ? new RegExp("(^|[^0-9])0*" + n + "($|[^0-9])") : null;
    var inText = function (text) { return deep.checked && (word ? word.test(text) : text.indexOf(q) >= 0); };
    var found = function (p) { return n !== null ? p.sen === n : p.name.indexOf(q) >= 0; };
    var jobs = 0, people = 0, shifts = 0, explained = 0;
    tables.forEach(function (t) {
      var whole = q === "" || (n === null && t.job.indexOf(q) >= 0);
      if (whole && q !== "") jobs++;
      var any = false;
      t.bodies.forEach(function (b) {
        var all = whole || (shift !== null && b.shift === shift && b.rows.length > 0);
        var some = false;
        b.rows.forEach(function (r) {
          r.el.hidden = !all && (r.vacant || !found(r));
          if (!r.el.hidden) some = true;
        });
        if (all && shift !== null && b.rows.length > 0) shifts++;
        b.el.hidden = !all && !some;
        if (!b.el.hidden) any = true;
      });
      t.el.hidden = !any;
    });
    var anyWithout = false;
    without.forEach(function (r) {
      r.el.hidden = q !== "" && !found(r);
      if (!r.el.hidden) anyWithout = true;
    });
    if (withoutTable) withoutTable.hidden = !anyWithout;
    vacancies.forEach(function (v) {
      var own = q === "" || (n === null && (v.head.indexOf(q) >= 0 || (shift !== null && v.shifts.indexOf(shift) >= 0)));
      var deeper = !own && inText(v.text);
      if (deeper) explained++;
      v.el.hidden = !own && !deeper;
    });
    sections.forEach(function (s) {
      var own = q === "" || found(s);
      if (own && q !== "") people++;
      var deeper = !own && inText(s.text);
      if (deeper) explained++;
      s.el.hidden = !own && !deeper;
    });
    if (q === "") {
      count.textContent = "";
      return;
    }
    var parts = [];
    var say = function (k, one, many) { if (k > 0) parts.push(k + " " + (k === 1 ? one : many)); };
    say(jobs, "job (its table whole)", "jobs (their tables whole)");
    if (shift !== null) parts.push(q.charAt(0).toUpperCase() + q.slice(1) + " in " + shifts + (shifts === 1 ? " job" : " jobs"));
    say(people, n !== null ? "employee of seniority " + n : "employee by name", n !== null ? "employees of seniority " + n : "employees by name");
    say(explained, "more part named in the explanations", "more parts named in the explanations");
    count.textContent = parts.length === 0 ? "Nothing found" : "Found: " + parts.join(", ");
  };
  input.addEventListener("input", search);
  deep.addEventListener("change", search);

  var key = function (row, col) {
    if (row.classList.contains("vacant") || !row.cells[col]) return "";
    return row.cells[col].textContent.trim();
  };
  each(document.querySelectorAll("table.sortable"), function (table) {
    var head = table.tHead.rows[table.tHead.rows.length - 1];
    var groups = [];
    each(table.tBodies, function (body) {
      var rows = [];
      each(body.rows, function (row) {
        if (!row.classList.contains("shift")) rows.push(row);
      });
      rows.forEach(function (row, i) { row.crewOrder = i; });
      groups.push({ body: body, rows: rows });
    });
    each(head.cells, function (th, col) {
      var button = make("button", th.textContent);
      button.type = "button";
      th.textContent = "";
      th.appendChild(button);
      button.addEventListener("click", function () {
        var up = th.getAttribute("aria-sort") !== "ascending";
        each(head.cells, function (h) { h.removeAttribute("aria-sort"); });
        th.setAttribute("aria-sort", up ? "ascending" : "descending");
        groups.forEach(function (g) {
          g.rows.sort(function (a, b) {
            var x = key(a, col), y = key(b, col), c;
            if (x === "" || y === "") {
              c = (x === "") - (y === "");
            } else if (!isNaN(x) && !isNaN(y)) {
              c = (up ? 1 : -1) * (Number(x) - Number(y));
            } else {
              c = (up ? 1 : -1) * x.localeCompare(y);
            }
            return c || a.crewOrder - b.crewOrder;
          });
          g.rows.forEach(function (r) { g.body.appendChild(r); });
        });
      });
    });
  });
})();
)js";

}  // namespace crew::explain
