// Column tree: a tree panel with column headers whose rows show one cell per
// column; the first column holds the node itself, the others node data.
Ext.tree.ColumnTree = Ext.extend(Ext.tree.TreePanel, {
  lines: false,
  borderWidth: 2,
  cls: 'x-column-tree',
  // Column widths above 100 in all are pixels, otherwise percentages.
  columnWidth: function (c) {
    var total = 0;
    for (var i = 0; i < this.columns.length; i++) total += this.columns[i].width || 0;
    return total > 100.5 ? c.width + 'px' : c.width + '%';
  },
  renderTreeHeaders: function () {
    var body = this.body.dom, cols = this.columns || [];
    this.headers = Ext.make('div', 'x-tree-headers', body);
    if (this.hideHeaders) this.headers.style.display = 'none';
    for (var i = 0; i < cols.length; i++) {
      var h = Ext.make('div', 'x-tree-hd ' + (cols[i].cls || ''), this.headers);
      h.style.width = this.columnWidth(cols[i]);
      Ext.make('div', 'x-tree-hd-text', h, cols[i].header || '');
    }
    Ext.make('div', 'x-clear', this.headers);
    return body;
  }
});
Ext.reg('columntree', Ext.tree.ColumnTree);

Ext.tree.ColumnNodeUI = Ext.extend(Ext.tree.TreeNodeUI, {
  constructor: function (n) { Ext.tree.TreeNodeUI.call(this, n); },
  renderElements: function (n, a) {
    var t = n.getOwnerTree(), cols = t.columns || [{ dataIndex: 'text' }];
    var first = Ext.make('div', 'x-tree-col', this.elNode);
    first.style.width = t.columnWidth ? t.columnWidth(cols[0]) : '';
    this.indentNode = Ext.make('span', 'x-tree-node-indent', first, this.indentMarkup(n));
    this.ecNode = Ext.make('span', 'x-tree-ec-icon x-tree-elbow', first);
    this.iconNode = Ext.make('span', 'x-tree-node-icon ' + (a.iconCls || ''), first);
    this.anchor = Ext.make('a', 'x-tree-node-anchor', first);
    this.anchor.href = a.href || '#';
    this.anchor.tabIndex = 1;
    var text = n.text || (cols[0].renderer ? cols[0].renderer(a[cols[0].dataIndex], n, a) : a[cols[0].dataIndex]);
    this.textNode = Ext.make('span', '', this.anchor, text === undefined ? '' : text);
    if (a.qtip) this.anchor.title = a.qtip;
    else if (t.nodeTip) this.anchor.title = t.nodeTip(n);
    for (var i = 1; i < cols.length; i++) {
      var c = cols[i], v = a[c.dataIndex];
      var cell = Ext.make('div', 'x-tree-col ' + (c.cls || ''), this.elNode);
      cell.style.width = t.columnWidth(c);
      Ext.make('div', 'x-tree-col-text', cell, c.renderer ? c.renderer(v, n, a) : (v === undefined ? '' : v));
    }
    Ext.make('div', 'x-clear', this.elNode);
  }
});
