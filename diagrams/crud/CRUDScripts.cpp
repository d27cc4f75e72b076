// The scripts of the CRUD pages: the filter, the menus of cells and rows, the
// call-tree pop-up and the expand icons. They are our own and need no outside
// script library; the small menu below stands in for one.
#include "diagrams/crud/CRUDPageParts.h"

namespace tw {

namespace {

void addBlock(rtl::StringList& l, QStringView block)
{
    for (QStringView line : block.split(u'\n'))
        l.add(line.toString());
}

const char* const kPlus =
    "data:image/svg+xml,%3Csvg xmlns=%22http://www.w3.org/2000/svg%22 width=%2216%22 height=%2218%22%3E%3Crect "
    "x=%224.5%22 y=%225.5%22 width=%228%22 height=%228%22 fill=%22white%22 stroke=%22gray%22/%3E%3Cpath d=%22M6 "
    "9.5h5M8.5 7v5%22 stroke=%22black%22/%3E%3C/svg%3E";
const char* const kMinus =
    "data:image/svg+xml,%3Csvg xmlns=%22http://www.w3.org/2000/svg%22 width=%2216%22 height=%2218%22%3E%3Crect "
    "x=%224.5%22 y=%225.5%22 width=%228%22 height=%228%22 fill=%22white%22 stroke=%22gray%22/%3E%3Cpath d=%22M6 "
    "9.5h5%22 stroke=%22black%22/%3E%3C/svg%3E";

// A floating menu with sub-menus: items {text, handler, menu: [items]}.
const char16_t* const kMenu = uR"(if (!window.twMenu) {
  window.twMenu = {
    show: function (x, y, items) {
      twMenu.destroy();
      var root = twMenu.build(items);
      root.style.left = x + 'px'; root.style.top = y + 'px';
      document.body.appendChild(root);
      window.nodeMenu = root;
      setTimeout(function () { document.addEventListener('click', twMenu.destroy, { once: true }); }, 0);
    },
    build: function (items) {
      var box = document.createElement('div');
      box.className = 'tw_menu';
      box.style.cssText = 'position:absolute;z-index:20;background:#fff;border:1px solid #999;padding:2px;font:8pt Verdana,sans-serif;box-shadow:2px 2px 4px #aaa;';
      items.forEach(function (it) {
        var row = document.createElement('div');
        row.textContent = it.text;
        row.style.cssText = 'padding:2px 14px 2px 6px;cursor:pointer;white-space:nowrap;position:relative;';
        if (it.menu) { row.sub = twMenu.build(it.menu); row.sub.style.left = '100%'; row.sub.style.top = '0'; row.sub.style.display = 'none'; row.appendChild(row.sub); }
        row.onmouseover = function () { row.style.background = '#dde6f7'; if (row.sub) row.sub.style.display = ''; };
        row.onmouseout = function (e) { if (!row.contains(e.relatedTarget)) { row.style.background = ''; if (row.sub) row.sub.style.display = 'none'; } };
        if (it.handler) row.onclick = function (e) { e.stopPropagation(); twMenu.destroy(); it.handler(it, e); };
        box.appendChild(row);
      });
      return box;
    },
    destroy: function () {
      if (window.nodeMenu && window.nodeMenu.parentNode) window.nodeMenu.parentNode.removeChild(window.nodeMenu);
      window.nodeMenu = null;
    }
  };
})";

// The part of the filter script that does not depend on subprogram rows. The
// caption layout of Matrix 2 comes first as captionMode.
const char16_t* const kFilterCommon = uR"(function ge(id) { return document.getElementById(id); }
function getTabsByName(name) {
  var r = [], t = document.getElementsByTagName('table');
  for (var i = 0; i < t.length; i++) if (t[i].getAttribute('name') === name) r.push(t[i]);
  return r;
}
function addClass(el, cn) { var c = el.className || ''; if (c.length < cn.length || c.substr(c.length - cn.length) !== cn) el.className = c + ' ' + cn; }
function removeClass(el, cn) { var c = el.className || ''; if (c.length >= cn.length && c.substr(c.length - cn.length) === cn) el.className = c.substr(0, Math.max(0, c.length - cn.length - 1)); }
function isDisplayed(el) { return !!el && el.style.display !== 'none' && (el.offsetParent !== null || el.getClientRects().length > 0 || el.tagName === 'TR'); }
function getMatrix1ObjectCount(object_name) {
  var seen = {}, n = 0, els = document.getElementsByName(object_name);
  for (var i = 0; i < els.length; i++) {
    var t = els[i].innerHTML, p = els[i].parentNode;
    if (t && p && p.style.display !== 'none' && !seen[t]) { seen[t] = true; n++; }
  }
  return n;
}
function updateHeaderObjectStats(object_name, value) {
  var a = ge(object_name), b = ge(object_name + '_caption');
  if (String(value) === '0') { if (a) a.style.display = 'none'; if (b) b.style.display = 'none'; return; }
  if (a) { a.innerHTML = String(value); a.style.display = ''; }
  if (b) b.style.display = '';
}
function getcollapsed(element) {
  var c = (element.className || '').split(' ');
  for (var i = 0; i < c.length; i++) if (c[i].indexOf('collapsed') >= 0) return true;
  return false;
}
function setcollapsed(element, collapsed) {
  var c = (element.className || '').split(' ');
  for (var i = 0; i < c.length; i++) {
    if (collapsed && c[i].indexOf('collapsed') >= 0) { element.className = element.className.replace('collapsed', 'expand'); }
    else if (!collapsed && c[i].indexOf('expand') >= 0) { element.className = element.className.replace('expand', 'collapsed'); }
  }
}
function checkedLetters() {
  var r = {}, any = false;
  ['C', 'R', 'U', 'D'].forEach(function (l) { var b = ge('filter-' + l.toLowerCase()); r[l] = !!(b && b.checked); any = any || r[l]; });
  r.any = any;
  return r;
}
function rowMatches(row, v) {
  var cells = row.cells, n = cells.length;
  for (var k = Math.max(0, n - 4); k < n; k++) { var t = cells[k].innerText !== undefined ? cells[k].innerText : cells[k].textContent; t = (t || '').replace(/\s/g, ''); if (v[t]) return true; }
  return false;
}
function spanText(cell) {
  var el = cell, t = '';
  if (el.firstElementChild && el.firstElementChild.tagName === 'TABLE') { var inner = el.firstElementChild.rows[0]; el = inner ? inner.cells[0] : el; }
  for (var c = el.firstElementChild; c && c.tagName === 'SPAN'; c = c.nextElementSibling) t += c.innerHTML;
  return t;
}
function doFilter() {
  applyMatrix1Filter();
  var v = checkedLetters();
  getTabsByName('matrix-2').forEach(function (tab) {
    if (v.any) addClass(tab, 'filterEnabled'); else removeClass(tab, 'filterEnabled');
    var rows = tab.rows, colMatch = [], ncols = 0;
    for (var i = 1; i < rows.length; i++) {
      var first = rows[i].cells[0];
      // Data rows start with a name cell; a name without link has no element child.
      if (!first || first.tagName !== 'TD') continue;
      var fc = first.firstElementChild;
      if (fc && fc.tagName !== 'SPAN' && fc.tagName !== 'A') continue;
      var any = false;
      for (var j = 1; j < rows[i].cells.length; j++) {
        var cell = rows[i].cells[j], t = spanText(cell);
        if (cell.className.indexOf('last') >= 0) continue;
        ncols = Math.max(ncols, j);
        var m = !v.any;
        for (var l in v) if (l.length === 1 && v[l] && t.indexOf(l) >= 0) m = true;
        if (t !== '') {
          if (m) removeClass(cell, 'filterHidden'); else addClass(cell, 'filterHidden');
          if (m) { colMatch[j] = true; any = true; }
        }
      }
      rows[i].style.display = (!v.any || any) ? '' : 'none';
    }
    for (var i = 1; i <= ncols; i++) {
      var cap = null;
      try {
        if (captionMode <= 2) cap = rows[0].cells[i].firstChild.firstChild;
        else if (captionMode === 3) { var r = rows[i - 1]; cap = r.cells[r.cells.length - 2].firstChild.firstChild; }
        else { var r = rows[rows.length - ncols + i - 1]; cap = r.cells[0].firstChild.firstChild; }
      } catch (e) { cap = null; }
      if (cap && cap.style) cap.style.color = colMatch[i] ? '#0000ff' : '#bbbbbb';
    }
  });
  updateHeaderObjectStats('stored_object_count', getMatrix1ObjectCount('stored_object'));
  updateHeaderObjectStats('data_object_count', getMatrix1ObjectCount('data_object'));
}
function pc(el) { if (el) { el.checked = false; el.onclick = doFilter; } }
function addLoadEvent(func) {
  var old = window.onload;
  window.onload = typeof old !== 'function' ? func : function () { old(); func(); };
}
addLoadEvent(function () {
  ['c', 'r', 'u', 'd'].forEach(function (l) { pc(ge('filter-' + l)); });
  var box = ge('filter_box');
  if (box) box.style.display = getTabsByName('matrix-1').length ? '' : 'none';
  doFilter();
});)";

const char16_t* const kFilterPlain = uR"(function applyMatrix1Filter() {
  var v = checkedLetters();
  getTabsByName('matrix-1').forEach(function (tab) {
    if (v.any) addClass(tab, 'filterEnabled'); else removeClass(tab, 'filterEnabled');
    for (var i = 1; i < tab.rows.length; i++) tab.rows[i].style.display = (!v.any || rowMatches(tab.rows[i], v)) ? '' : 'none';
  });
})";

const char16_t* const kFilterSubprograms = uR"(var isCellVisible = { C: false, R: false, U: false, D: false };
var filterIsApplied = false;
var collapsed = false;
function subcontainsClass(subclassname, element) {
  var c = (element.className || '').split(' ');
  for (var i = 0; i < c.length; i++) if (c[i].indexOf(subclassname) >= 0) return true;
  return false;
}
function applyMatrix1Filter() {
  var v = checkedLetters();
  ['C', 'R', 'U', 'D'].forEach(function (l) { isCellVisible[l] = v[l]; });
  filterIsApplied = v.any;
  getTabsByName('matrix-1').forEach(function (tab) {
    if (filterIsApplied) addClass(tab, 'filterEnabled'); else removeClass(tab, 'filterEnabled');
    for (var i = 1; i < tab.rows.length; i++) {
      var row = tab.rows[i], ok = !filterIsApplied || rowMatches(row, isCellVisible);
      if (subcontainsClass('SUB_', row)) row.style.display = (ok && !getcollapsed(row)) ? '' : 'none';
      else row.style.display = ok ? '' : 'none';
    }
  });
}
function findTableByParseId(parseID) {
  var t = document.getElementsByTagName('table');
  for (var i = 0; i < t.length; i++) if (t[i].getAttribute('parsid') === parseID) return t[i];
  return null;
}
function findRowsByParseId(parseID) {
  var r = [], rows = document.getElementsByTagName('tr');
  for (var i = 0; i < rows.length; i++) if (rows[i].getAttribute('parsid') === parseID) r.push(rows[i]);
  return r.length ? r : null;
}
function _getElementsByClassName(el, cls) {
  return el.getElementsByClassName ? el.getElementsByClassName(cls) : el.querySelectorAll('.' + cls);
}
function collapseOrExpand(rootid, recursive, sectionid, refreshFunc, switchtitle) {
  var scope = document;
  if (sectionid) { scope = findTableByParseId(sectionid); if (!scope) { var rows = findRowsByParseId(sectionid); scope = rows ? rows[0] : document; } }
  var imgs = _getElementsByClassName(scope, 'img_' + rootid);
  var img = imgs.length ? imgs[0] : null;
  var isCollapsed = !img || img.src === fileResources.elbow_plus_nl || img.getAttribute('src') === fileResources.elbow_plus_nl;
  if (!isCollapsed) recursive = true;
  var process = function (cls, withImages) {
    var rows = _getElementsByClassName(document, cls);
    for (var i = 0; i < rows.length; i++) {
      var row = rows[i];
      if (row.tagName !== 'TR') continue;
      if (isCollapsed) { row.style.display = (!filterIsApplied || rowMatches(row, isCellVisible)) ? '' : 'none'; setcollapsed(row, true); }
      else { row.style.display = 'none'; setcollapsed(row, false); }
      if (withImages) { var inner = _getElementsByClassName(row, 'expand_img'); for (var k = 0; k < inner.length; k++) inner[k].src = isCollapsed ? fileResources.elbow_minus_nl : fileResources.elbow_plus_nl; }
    }
  };
  process(rootid, recursive);
  if (recursive) process('SUB_' + rootid, false);
  if (img) {
    img.src = isCollapsed ? fileResources.elbow_minus_nl : fileResources.elbow_plus_nl;
    if (switchtitle) { var t = switchtitle.split('|'); img.title = isCollapsed ? t[1] : t[0]; }
  }
  updateHeaderObjectStats('stored_object_count', getMatrix1ObjectCount('stored_object'));
  updateHeaderObjectStats('data_object_count', getMatrix1ObjectCount('data_object'));
  if (refreshFunc) refreshFunc();
})";

} // namespace

QString CRUDElbowImage(bool APlus)
{
    return QString::fromLatin1(APlus ? kPlus : kMinus);
}

void AddCRUDFilterPrerequisites(rtl::StringList* AList, const TOptionRec& AOptions, bool, bool, bool AWithSubprograms)
{
    if (!AList)
        return;
    const QString marker = QStringLiteral("<!-- CRUDFilterPrerequisites -->");
    for (int i = 0; i < AList->count(); ++i)
        if ((*AList)[i] == marker)
            return;
    int mode = int(AOptions.CRUD_TypeCaptionSecondTable);
    if (mode < 0 || mode > 4)
        mode = 3;
    AList->add(marker);
    AddCRUDFilterStyles(AList);
    AList->add(QStringLiteral("<script type=\"text/javascript\">"));
    AList->add(QStringLiteral("var captionMode = %1;").arg(mode));
    if (AWithSubprograms) {
        AList->add(QStringLiteral("var fileResources = { elbow_plus_nl: '%1', elbow_minus_nl: '%2' };")
                       .arg(CRUDElbowImage(true), CRUDElbowImage(false)));
        addBlock(*AList, kFilterSubprograms);
    } else {
        addBlock(*AList, kFilterPlain);
    }
    addBlock(*AList, kFilterCommon);
    AList->add(QStringLiteral("</script>"));
    AList->add(QStringLiteral("<!-- CRUDFilterPrerequisites end -->"));
}

QString CRUDNodePopupMenuScript()
{
    // Every line begins and ends with a tab.
    QString text = QString::fromUtf16(kMenu) + QStringLiteral("\n") + QString::fromUtf16(uR"(function CRUDNodeClick(e, proc, dataObject, crudType) {
  var group = null, links = null;
  if (typeof CRUDNodeExtInfo === 'undefined') return false;
  for (var i = 0; i < CRUDNodeExtInfo.length; i++) if (CRUDNodeExtInfo[i].Text === 'Locate in Source Code') { group = CRUDNodeExtInfo[i]; break; }
  if (!group) return false;
  for (var j = 0; j < group.Links.length; j++) { var l = group.Links[j]; if (l.DataObject === proc && l.StoredObject === dataObject && l.crud === crudType) { links = l.LinksLineNo; break; } }
  if (!links || !links.length) return false;
  var items = links.map(function (l) { return { text: l.LineNo + ': ' + l.SourceCode, link: l, handler: function (it, ev) { if (ev) ev.stopPropagation(); if (l.img_link) show_call_tree(null, l.img_link, l.popup_caption, l.legend_link); else window.location.href = l.Link; } }; });
  var x = e.pageX, y = e.pageY;
  if (window.useSVG) { var o = document.getElementById('call_tree_img'); if (o) { var r = o.getBoundingClientRect(); x += r.left; y += r.top; } }
  twMenu.show(x, y, [{ text: 'Locate in Source Code', menu: items }]);
  if (e.stopPropagation) e.stopPropagation();
  return false;
})");
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines)
        l = QLatin1Char('\t') + l + QLatin1Char('\t');
    return lines.join(QStringLiteral("\r\n"));
}

void AddCRUDPopUpMenuScript(rtl::StringList* AList, const QString& AJSNodeExtInfo)
{
    if (!AList)
        return;
    AList->add(QStringLiteral("<!-- CRUDAddPopUpMenu -->"));
    AList->add(QStringLiteral("<script type=\"text/javascript\">"));
    AList->add(QStringLiteral("var"));
    AList->add(QStringLiteral("AC_LOCATE_SOURCE_CODE = 'ac_locate_sourcecode'"));
    AList->add(QStringLiteral("var NodeExtInfo = ") + (AJSNodeExtInfo.isEmpty() ? QStringLiteral("[]") : AJSNodeExtInfo) +
               QStringLiteral(";"));
    addBlock(*AList, kMenu);
    addBlock(*AList, uR"(function extractNodeIdAndAnchor(href) {
  var m = /^(?:.*[\/\\])?main[\/\\](.*?)(\?[^#]*)?(#.*)?$/.exec(href);
  if (m) { m[1] = m[1].replace('//', '\\').replace('/', '\\'); return m; }
  m = /^(?:.*[\/\\])?([^\/\\?#]+)(\?[^#]*)?(#.*)?$/.exec(href);
  if (m) return m;
  return /([^\/\\]*)\.html(\?[^#]*)?(#.*)?/.exec(href);
}
function processNodeClick(e, num, itemIdx) {
  var entry = NodeExtInfo[num] && NodeExtInfo[num][itemIdx];
  if (!entry) return false;
  var items = entry.ObjectInfo.map(function (it) {
    return { text: it.text, handler: function () {
      if (it.img_link) show_call_tree(null, it.img_link, it.popup_caption, it.legend_link);
      else if (it.objectUrl) window.location.href = it.objectUrl;
      else if (it.objectNode && typeof selectnode === 'function') selectnode(it.objectNode);
    } };
  });
  if (e && e.stopPropagation) e.stopPropagation();
  twMenu.show(e.pageX, e.pageY, items);
  return false;
})");
    AList->add(QStringLiteral("</script>"));
    AList->add(QStringLiteral("<!-- CRUDAddPopUpMenu end -->"));
}

void AddExpandIconsScript(rtl::StringList* AList)
{
    if (!AList)
        return;
    AList->add(QStringLiteral("<script type=\"text/javascript\">"));
    addBlock(*AList, uR"(function toggleExpandIcons(el, expand) {
  var imgs = el.getElementsByTagName('img');
  for (var i = 0; i < imgs.length; i++)
    if ((' ' + imgs[i].className + ' ').indexOf(' expand_img ') >= 0)
      imgs[i].src = expand ? fileResources.elbow_minus_nl : fileResources.elbow_plus_nl;
}
var refreshFunc = function () { doFilter(); };
toggleExpandIcons(document, false);)");
    AList->add(QStringLiteral("</script>"));
}

void AddCallTreePopup(rtl::StringList* AList, bool ALegendShown, bool ASVG)
{
    if (!AList)
        return;
    rtl::StringList& l = *AList;
    l.add(QStringLiteral("<!-- begin_popup -->"));
    l.add(QStringLiteral("<div id=\"crudcalltree\" style=\"display: none;\" ondrag=\"return false\" "
                         "onmousedown=\"drag(this, event);\" onmousemove=\"move_2(this, event);\">"));
    l.add(QStringLiteral("<table class=\"table_no_border_bc\" cellspacing=\"0\" cellpadding=\"0\">"));
    l.add(QStringLiteral("<tr class=\"popup_caption\"><td class=\"popup_caption\"><img src=\"call_tree_icon.gif\" "
                         "ondblclick=\"close_call_tree();\" title=\"Double click to close\"/></td>"
                         "<td class=\"popup_caption\" id=\"caption\" width=\"100%\"></td>"
                         "<td class=\"popup_caption\"><a href=\"javascript:void(0)\" onclick=\"switch_pinning();\">"
                         "<img id=\"img_pin\" src=\"unpin_icon.gif\" border=\"0\" title=\"Keep Call Tree in current "
                         "position while CRUD page is scrolling\"/></a></td>"
                         "<td class=\"popup_caption\"><a href=\"javascript:void(0)\" onclick=\"close_call_tree();\">"
                         "<img src=\"close_red.gif\" border=\"0\" title=\"Close  (Esc)\"/></a></td></tr>"));
    l.add(QStringLiteral("<tr id=\"tr_toolbar\" style=\"display: none;\"><td colspan=\"4\" class=\"popup_image\">"
                         "<input type=\"checkbox\" id=\"chk_legend\" onclick=\"checkbox_onclick(this);\"") +
          (ALegendShown ? QStringLiteral(" checked") : QString()) + QStringLiteral("/>Show legend</td></tr>"));
    l.add(QStringLiteral("<tr><td colspan=\"4\" id=\"td_image\" class=\"popup_image\">") +
          (ASVG ? QStringLiteral("<object id=\"call_tree_img\" type=\"image/svg+xml\" data=\"\" style=\"border:0;\" "
                                 "ondragstart=\"return false;\"></object>")
                : QStringLiteral("<img id=\"call_tree_img\" src=\"\" border=\"0\"/>")) +
          QStringLiteral("</td></tr>"));
    l.add(QStringLiteral("<tr id=\"tr_image_legend\"") +
          (ALegendShown ? QString() : QStringLiteral(" style=\"display: none;\"")) +
          QStringLiteral("><td colspan=\"4\" class=\"popup_image_legend\"><img id=\"call_tree_leg_img\" src=\"\" "
                         "border=\"0\"/></td></tr>"));
    l.add(QStringLiteral("</table>"));
    l.add(QStringLiteral("</div>"));
    l.add(QStringLiteral("<script type=\"text/javascript\">"));
    l.add(QStringLiteral("var popupSVG = %1;").arg(ASVG ? QStringLiteral("true") : QStringLiteral("false")));
    addBlock(l, uR"(var img_top = 0, img_left = 0, popupShownLink = null, popupPlaced = false, pinned = false;
var dragState = null;
function placePopup(box) {
  var sy = window.pageYOffset || document.documentElement.scrollTop || 0;
  var sx = window.pageXOffset || document.documentElement.scrollLeft || 0;
  var w = window.innerWidth, h = window.innerHeight;
  if (!popupPlaced) { img_top = sy + Math.max(0, (h - box.offsetHeight) / 2); img_left = sx + Math.max(0, (w - box.offsetWidth) / 2); popupPlaced = true; }
  if (img_top < sy + 1) img_top = sy + 80;
  if (img_top > sy + h) img_top = sy + Math.max(1, h - box.offsetHeight);
  if (img_left < 1) img_left = 60;
  if (img_left > w) img_left = Math.max(1, w - box.offsetWidth);
  box.style.top = img_top + 'px'; box.style.left = img_left + 'px';
}
function show_call_tree(o, img_link, popup_caption, legend_link) {
  var box = document.getElementById('crudcalltree');
  if (!box) return;
  document.body.onmousemove = function (e) { move(box, e); };
  document.body.onmouseup = function (e) { mouse_up(box, e); };
  document.body.onkeyup = chkPressKey;
  document.getElementById('caption').textContent = popup_caption;
  if (popupShownLink === img_link && box.style.display !== 'none') { box.style.display = 'none'; popupShownLink = null; return; }
  popupShownLink = img_link;
  var legend = document.getElementById('call_tree_leg_img');
  var onLoaded = function () {
    document.getElementById('tr_toolbar').style.display = legend_link ? '' : 'none';
    if (legend_link) legend.src = legend_link;
    box.style.display = '';
    placePopup(box);
  };
  var img = document.getElementById('call_tree_img');
  if (popupSVG) { img.data = ''; img.setAttribute('data', img_link); onLoaded(); }
  else { img.onload = onLoaded; img.src = ''; img.src = img_link; img.useMap = '#' + img_link; }
}
function checkbox_onclick(cb) {
  document.getElementById('tr_image_legend').style.display = cb.checked ? '' : 'none';
  document.getElementById('td_image').className = cb.checked ? 'popup_image_expand' : 'popup_image';
}
function switch_pinning() {
  var box = document.getElementById('crudcalltree'), pin = document.getElementById('img_pin');
  var sy = window.pageYOffset || document.documentElement.scrollTop || 0;
  pinned = !pinned;
  box.style.position = pinned ? 'fixed' : 'absolute';
  img_top = pinned ? img_top - sy : img_top + sy;
  box.style.top = img_top + 'px';
  pin.src = pinned ? 'pin_icon.gif' : 'unpin_icon.gif';
  pin.title = pinned ? 'Scroll Call Tree with CRUD page' : 'Keep Call Tree in current position while CRUD page is scrolling';
}
function close_call_tree() { var box = document.getElementById('crudcalltree'); if (box) box.style.display = 'none'; popupShownLink = null; }
function drag(box, e) { dragState = { x: e.clientX, y: e.clientY, top: box.offsetTop, left: box.offsetLeft }; }
function move(box, e) {
  if (!dragState) return;
  img_top = dragState.top + e.clientY - dragState.y; img_left = dragState.left + e.clientX - dragState.x;
  box.style.top = img_top + 'px'; box.style.left = img_left + 'px';
}
function mouse_up(box, e) { dragState = null; }
function move_2(box, e) { var t = e.target; box.style.cursor = t && t.tagName === 'AREA' ? 'pointer' : ''; }
function chkPressKey(e) { if ((e || window.event).keyCode === 27) close_call_tree(); })");
    l.add(QStringLiteral("</script>"));
    l.add(QStringLiteral("<style>"));
    auto block = [&](const char* sel, std::initializer_list<const char*> decls) {
        l.add(QString::fromLatin1(sel));
        for (const char* d : decls)
            l.add(QString::fromLatin1(d));
        l.add(QStringLiteral("}"));
    };
    auto widths = [](const char* t, const char* r, const char* b, const char* lft) {
        return QStringList{QStringLiteral("\tborder-top: %1 solid #7070C0;").arg(QLatin1String(t)),
                           QStringLiteral("\tborder-right: %1 solid #7070C0;").arg(QLatin1String(r)),
                           QStringLiteral("\tborder-bottom: %1 solid #7070C0;").arg(QLatin1String(b)),
                           QStringLiteral("\tborder-left: %1 solid #7070C0;").arg(QLatin1String(lft))};
    };
    auto wblock = [&](const char* sel, const QStringList& w, std::initializer_list<const char*> more) {
        l.add(QString::fromLatin1(sel));
        for (const QString& d : w)
            l.add(d);
        for (const char* d : more)
            l.add(QString::fromLatin1(d));
        l.add(QStringLiteral("}"));
    };
    block("\t#crudcalltree {", {"position: absolute;", "overflow: auto;", "z-index: 10;", "background-color: White;"});
    block(".table_no_border_bc {", {"\tborder: 0px;", "\tpadding: 0px;"});
    wblock(".popup_caption {", widths("3px", "3px", "1px", "3px"), {"\tbackground-color: #D3D3F9;"});
    wblock(".popup_image {", widths("0px", "3px", "3px", "3px"), {"\tbackground-color: White !important;"});
    wblock(".popup_image_expand {", widths("0px", "3px", "1px", "3px"), {"\tbackground-color: White !important;"});
    l.add(QStringLiteral(".popup_image_legend {"));
    l.add(QStringLiteral(" padding-top: 20px;"));
    for (const QString& d : widths("0px", "3px", "3px", "3px"))
        l.add(d);
    l.add(QStringLiteral("\tbackground-color: White;"));
    l.add(QStringLiteral("}"));
    wblock(".popup_bottom {", widths("0px", "3px", "1px", "3px"), {});
    l.add(QStringLiteral("</style>"));
    l.add(QStringLiteral("<!-- end_popup -->"));
}

} // namespace tw
