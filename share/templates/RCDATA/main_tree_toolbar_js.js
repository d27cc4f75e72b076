// The toolbar above the report tree: bulk expansion, moving, the filter menu
// and the legend switch.
function maintree_bulk(method) {
  try {
    teTimer = 'bulk-expand';
    var pnl = Ext.getCmp('treePnl');
    if (pnl && pnl.el) pnl.el.mask('Loading');
    setTimeout(function () {
      var done = function () {
        try {
          if (pnl && pnl.el) pnl.el.unmask();
        } catch (e) {
        }
        teTimer = false;
      };
      try {
        Ext.getCmp('tree-panel')[method](done);
      } catch (e) {
        done();
      }
    }, 100);
  } catch (e) {
  }
}

function maintree_expand_all() { maintree_bulk('_expandAll'); }
function maintree_expand_topmost() { maintree_bulk('_expandTopmost'); }
function maintree_collapse_all() { maintree_bulk('_collapseAll'); }

// The frameset of the left frame: the legend is the second frame of the page's parent.
function maintree_show_legend(win, on) {
  try {
    var parentWin = win.parent;
    if (!parentWin || parentWin == win || parentWin.frames.length < 2) return;
    var legend = parentWin.frames[1].frameElement;
    if (legend && legend.parentNode) legend.parentNode.rows = on ? '58%,42%' : '100%,0%';
  } catch (e) {
  }
}

function createMainTreeToolbar(tree, win, showLegend) {
  Ext.QuickTips.init();
  var fields = typeof filterFields != 'undefined' ? filterFields : [];
  var menuItems = [];
  for (var i = 0; i < fields.length; i++) {
    var f = fields[i];
    if (f[4] == 'menuseparator') {
      menuItems.push('-');
      continue;
    }
    menuItems.push({
      xtype: 'menucheckitem',
      id: f[0] === '' ? 'filter-none' : f[0],
      name: f[0],
      text: f[1],
      tabId: f[3],
      disabled: f[5] == 'true',
      selectFolder: f[6] == 'true',
      group: 'main-tree-filter',
      checked: menuItems.length == 0,
      handler: function (item) {
        if (item.name === '') {
          var t = Ext.getCmp('tree-panel');
          if (t && t.filter) t.filter.filterTree('', '', '', false);
        } else {
          filterMainTree(item.name, item.tabId, item.selectFolder);
        }
      }
    });
  }
  var items = [
    { xtype: 'tbspacer', width: 2 },
    { iconCls: 'icon-expand-all', tooltip: 'Expand All', handler: maintree_expand_all },
    { iconCls: 'icon-expand-topmost', tooltip: 'Expand Topmost Nodes Only', handler: maintree_expand_topmost },
    { iconCls: 'icon-collapse-all', tooltip: 'Collapse All', handler: maintree_collapse_all },
    '-',
    { id: 'bArrowUp', iconCls: 'icon-arrow-up', tooltip: 'Move Up',
      handler: function () { moveTreeUpForArrow(tree || Ext.getCmp('tree-panel')); } },
    { id: 'bArrowDown', iconCls: 'icon-arrow-down', tooltip: 'Move Down',
      handler: function () { moveTreeDownForArrow(tree || Ext.getCmp('tree-panel')); } },
    '-',
    { xtype: 'tbspacer', width: 2 },
    { id: 'bClearFilter', iconCls: 'icon-filter', tooltip: 'Choose Filter',
      handler: function () {
        var t = tree || Ext.getCmp('tree-panel');
        if (t && t.filter && t.filter.filtered) t.filter.filterTree('', '', '', false);
        else Ext.getCmp('bmFilter').showMenu();
      } },
    { xtype: 'tbspacer', width: 1 },
    { id: 'bmFilter', text: '&nbsp;No filter&nbsp;', cls: 'x-btn-keep-over',
      menu: new Ext.menu.Menu({ id: 'filterMenu', items: menuItems }),
      onMouseOut: Ext.emptyFn },
    { xtype: 'tbtext', text: '&nbsp;&nbsp;&nbsp;' },
    '->',
    { xtype: 'checkbox', id: 'cbxHideIntroduction', boxLabel: 'Hide Introduction', hidden: true },
    { xtype: 'checkbox', id: 'cbxLegend', boxLabel: 'Show Legend', checked: !!showLegend,
      handler: function (cb, checked) { maintree_show_legend(win || self, checked); } },
    { xtype: 'tbspacer', width: 2 }
  ];
  if (tree === undefined) return new Ext.Toolbar({ items: items });
  return new Ext.Toolbar({ renderTo: 'main_tree_toolbar', items: items });
}
