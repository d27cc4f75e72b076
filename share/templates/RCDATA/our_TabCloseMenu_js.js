// The context menu of a tab panel's tabs: close, pin, refresh and locate the
// tab's page in the report tree.
Ext.ns('Ext.ux');
Ext.ux.TabCloseMenu = function (config) { Ext.apply(this, config); };
Ext.ux.TabCloseMenu.prototype = {
  closeTabText: 'Close Tab',
  closeOtherTabsText: 'Close Other Tabs',
  closeAllTabsText: 'Close All Tabs',
  pinTabText: 'Pin Tab',
  unpinTabText: 'Unpin Tab',
  refreshTabText: 'Refresh Tab',
  locateTabText: 'Locate in Tree',
  init: function (tabs) {
    this.tabs = tabs;
    tabs.on('contextmenu', this.onContextMenu, this);
  },
  createMenu: function () {
    var self = this;
    var item = function (id, text, fn) {
      return { itemId: id, id: self.tabs.id + '-' + id, text: text, handler: function () { fn.call(self, self.active); } };
    };
    this.menu = new Ext.menu.Menu({ items: [
      item('close', this.closeTabText, function (t) { this.tabs.closeTab(t); }),
      item('closeothers', this.closeOtherTabsText, function (t) { this.closeTabs(t); }),
      item('closeall', this.closeAllTabsText, function () { this.closeTabs(null); }),
      '-',
      item('pin', this.pinTabText, function (t) { this.tabs.pinTab(t); }),
      item('unpin', this.unpinTabText, function (t) { this.tabs.unpinTab(t); }),
      item('refresh', this.refreshTabText, function (t) { this.tabs.refreshTab(t); }),
      '-',
      item('locate', this.locateTabText, function (t) {
        if (t && typeof selectnode == 'function') selectnode(t.nodeId || t.id, t.tabId);
      })
    ] });
  },
  // Closes every closable tab but the one kept; pinned tabs stay.
  closeTabs: function (keep) {
    var items = this.tabs.items.slice();
    for (var i = 0; i < items.length; i++) if (items[i] !== keep) this.tabs.closeTab(items[i]);
  },
  onContextMenu: function (tabs, tab, e) {
    if (!this.menu) this.createMenu();
    this.active = tab;
    var m = this.menu;
    var others = 0;
    for (var i = 0; i < tabs.items.length; i++) if (tabs.items[i] !== tab && tabs.canClose(tabs.items[i])) others++;
    m.getItem('close').setDisabled(!tabs.canClose(tab));
    m.getItem('closeothers').setDisabled(others == 0);
    m.getItem('closeall').setDisabled(others == 0 && !tabs.canClose(tab));
    m.getItem('pin').setDisabled(tab.pinned);
    m.getItem('unpin').setDisabled(!tab.pinned);
    m.showAt([e.pageX, e.pageY]);
  }
};
Ext.preg('tabclosemenu', Ext.ux.TabCloseMenu);
