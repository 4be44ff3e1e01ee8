/*
 * Holds the page's style sheet and script as raw string literals whose own delimiters let quotes,
 * backslashes and the characters )" inside them reach the browser unchanged. The two are tied to
 * the page by class names such as shift, vacant, employee and job, so a class renamed in one place
 * must change in the others. The script builds the search box inside main, and a page without that
 * element gets neither search nor sorting. Searching sets the hidden attribute on rows, while
 * sorting appends them to their own table body behind the shift row, which stays first because it
 * is not among the rows sorted.
 */
#include "explain/page_assets.h"

namespace crew::explain {

// The print block must stay below the screen rules: its settings for body, h2 and the :target
// highlight have the same specificity as those above and win by coming later. The arrows follow
// the aria-sort attribute that the script sets on the heading pressed and removes from the others.
// Their codes need the raw literal, since an ordinary C++ string would read \25 as an octal
// escape. In a job table the layout is fixed, so the 14% and 24% columns leave 62% of the width to
// the rest. The search bar is sticky and has its own background so that rows scrolling under it
// don't show through.
const std::string_view kPageStyle = R"css(
:root { color-scheme: light; --line: #b9c0c8; --head: #e8ecf0; --vacant: #8a1c1c; }
body { font: 15px/1.45 system-ui, "DejaVu Sans", Arial, sans-serif; color: #1a1a1a;
  background: #fff; max-width: 62rem; margin: 0 auto; padding: 0 1rem 3rem; }
h1 { font-size: 1.6rem; margin: 1.2rem 0 0.3rem; }
h2 { font-size: 1.3rem; margin: 2rem 0 0.6rem; border-bottom: 2px solid var(--line); }
h3 { font-size: 1.05rem; margin: 1.2rem 0 0.3rem; }
table { border-collapse: collapse; margin: 0.4rem 0 1rem; font-variant-numeric: tabular-nums; }
th, td { border: 1px solid var(--line); padding: 0.2rem 0.5rem; text-align: left;
  vertical-align: top; }
thead th { background: var(--head); }
thead th.title { background: #d3dae1; font-size: 1.02rem; }
td.number, th.number { text-align: right; }
caption { text-align: left; font-weight: bold; padding: 0.2rem 0; }
table.job { width: 100%; table-layout: fixed; }
col.seniority { width: 14%; }
col.number { width: 24%; }
tr.shift th { background: #f4f6f8; }
tr.vacant td { color: var(--vacant); font-style: italic; }
.sha { font-family: "DejaVu Sans Mono", monospace; font-size: 0.85em; word-break: break-all; }
nav ul { padding: 0; list-style: none; display: flex; flex-wrap: wrap; gap: 0.3rem 1.2rem; }
.employee { border-top: 1px solid var(--line); padding-top: 0.2rem; }
.employee ul, .vacancy ul { margin: 0.2rem 0 0.6rem; }
.employee p { margin: 0.3rem 0; }
.note { font-style: italic; }
.search { position: sticky; top: 0; background: #fff; padding: 0.5rem 0; margin: 0;
  border-bottom: 1px solid var(--line); }
.search input { font: inherit; width: 16rem; max-width: 60vw; }
th button { font: inherit; font-weight: bold; border: 0; background: none; padding: 0;
  cursor: pointer; text-align: left; }
th[aria-sort=ascending] button::after { content: " \25B2"; }
th[aria-sort=descending] button::after { content: " \25BC"; }
.employee:target, .vacancy:target, table.job:target { background: #fff6cc; }
@media print {
  body { font-size: 9.5pt; max-width: none; padding: 0; }
  .search, nav { display: none; }
  a { color: inherit; text-decoration: none; }
  thead { display: table-header-group; }
  tfoot { display: table-footer-group; }
  tr, li, p { break-inside: avoid; page-break-inside: avoid; }
  tr.shift { break-after: avoid; page-break-after: avoid; }
  h2, h3, .employee p:first-of-type { break-after: avoid; page-break-after: avoid; }
  h2 { margin-top: 1.2rem; }
  .employee:target, .vacancy:target, table.job:target { background: none; }
}
@page { margin: 14mm 12mm; }
)css";

// The search box hides every row of the tables, every vacancy and every
// employee's section without the text typed, and each table of jobs left
// without a row. A heading of a sortable table sorts the rows of each of its
// bodies (a job's shifts) by that column, numbers as numbers, vacant
// positions last; pressed again, the other way round. Nothing in it reads
// "</" or "//" (no comments), so that a test can tell the page refers to
// nothing outside and its script ends where it should.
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

  var box = make("p");
  box.className = "search";
  var label = make("label", "Search the page: ");
  var input = make("input");
  input.type = "search";
  input.placeholder = "a name, a seniority, a job";
  var count = make("output");
  label.appendChild(input);
  box.appendChild(label);
  box.appendChild(document.createTextNode(" "));
  box.appendChild(count);
  main.insertBefore(box, main.firstChild);
  var items = [];
  each(main.querySelectorAll("tbody tr:not(.shift), .vacancy, .employee"), function (el) {
    items.push({ el: el, text: el.textContent.toLowerCase() });
  });
  input.addEventListener("input", function () {
    var q = input.value.trim().toLowerCase();
    var shown = 0;
    items.forEach(function (it) {
      it.el.hidden = q !== "" && it.text.indexOf(q) < 0;
      if (!it.el.hidden) shown++;
    });
    each(main.querySelectorAll("table.job"), function (t) {
      t.hidden = q !== "" && t.querySelector("tbody tr:not(.shift):not([hidden])") === null;
    });
    count.textContent = q === "" ? "" : shown + " found";
  });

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
