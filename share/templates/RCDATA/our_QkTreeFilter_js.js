// Filters the report tree on one attribute of its nodes.
var qkLinkFilters = ['lnfls', 'lnflval', 'lnflbrk', 'lnkdb', 'lndbval', 'lndbbrk', 'nlnk', 'totallnk'];

function QkTreeFilter(tree, config) {
  this.tree = tree;
  this.filtered = false;
  this.obsExpanded = {};
  Ext.apply(this, config);
}

QkTreeFilter.prototype = {
  isGlobalObservations: function (node) {
    var t = typeof nt_global_observations != 'undefined' ? nt_global_observations : 'global_observations';
    return node.attributes.type == t;
  },

  isFolder: function (node) { return !node.isLeaf() || node.childNodes.length > 0; },

  showAll: function () {
    this.tree.root.cascade(function (n) { if (!n.isRoot) n.ui.show(); });
  },

  // Hides what does not match below the node; true when some child stays visible.
  hideLevel: function (parent, re, attr, wasFiltered) {
    var anyVisible = false;
    for (var i = 0; i < parent.childNodes.length; i++) {
      var node = parent.childNodes[i];
      var own = re.test(String(node.attributes[attr]));
      var visible;
      if (!this.isFolder(node)) {
        visible = own;
      } else if (this.hideLevel(node, re, attr, wasFiltered)) {
        visible = true;
        if (this.isGlobalObservations(node)) node.expand();
      } else if (this.isGlobalObservations(node)) {
        node.cascade(function (n) { n.ui.show(); });
        if (!wasFiltered) this.obsExpanded[node.id] = node.expanded;
        node.collapse();
        visible = true;
      } else if (node.attributes.node_type == 'leaf' || qkLinkFilters.indexOf(attr) >= 0) {
        visible = own;
      } else {
        visible = false;
      }
      if (visible) node.ui.show();
      else node.ui.hide();
      anyVisible = anyVisible || visible;
    }
    return anyVisible;
  },

  // The filtered tree is tinted: redTree on the tree and its panel, whiteTree rows.
  setColor: function (on) {
    var pnl = Ext.getCmp('treePnl'), els = [this.tree.el, pnl ? pnl.el : null];
    for (var i = 0; i < els.length; i++) if (els[i]) els[i][on ? 'addClass' : 'removeClass']('redTree');
    if (this.tree.el) this.tree.el[on ? 'addClass' : 'removeClass']('whiteTree');
  },

  menuButtonText: function (item) {
    var b = Ext.getCmp('bmFilter');
    if (b && item) b.setText('&nbsp;' + String(item.text).replace(/^(&nbsp;)+/, '') + '&nbsp;');
  },

  filterTree: function (text, attr, tabId, selectFolder) {
    var tree = this.tree, btn = Ext.getCmp('bClearFilter'), menu = Ext.getCmp('filterMenu');
    text = text === undefined || text === null ? '' : String(text);
    if (text === '') {
      this.showAll();
      for (var id in this.obsExpanded) {
        var obs = tree.getNodeById(id);
        if (obs && this.obsExpanded[id]) obs.expand();
      }
      this.obsExpanded = {};
      this.filtered = false;
      this.attr = '';
      this.setColor(false);
      if (btn) { btn.setTooltip('Choose Filter'); btn.setIconClass('icon-filter'); }
      if (menu && menu.items.length) {
        var first = menu.items[0];
        this.menuButtonText(first);
        if (first.setChecked) first.setChecked(true, true);
      }
      return;
    }
    var wasFiltered = this.filtered;
    if (wasFiltered) this.showAll();
    var re = new RegExp(Ext.escapeRe(text), 'i');
    this.hideLevel(tree.root, re, attr, wasFiltered);

    var target = null, root = tree.root;
    var obsNode = root.findChildBy(this.isGlobalObservations, this, true);
    if (obsNode && obsNode.nextSibling) target = nodeNext(obsNode.nextSibling);
    if (!target && typeof nt_object_type != 'undefined') target = findNodeByType(root, nt_object_type);
    if (!target) target = root.firstChild;
    if (target) selectnode(target.id, tabId);

    this.filtered = true;
    this.attr = attr;
    this.setColor(true);
    if (btn) { btn.setTooltip('Clear Filter'); btn.setIconClass('icon-clear-filter'); }
    var item = menu ? menu.getItem(attr) : null;
    if (item) {
      this.menuButtonText(item);
      item.setChecked(true, true);
    }
  }
};
