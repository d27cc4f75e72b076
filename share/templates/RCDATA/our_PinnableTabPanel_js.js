// A tab panel whose tabs can be pinned: a pinned tab cannot be closed, and the
// last closable tab left loses its close button.
Ext.ns('Ext.ux');
Ext.ux.PinnableTabPanel = Ext.extend(Ext.Panel, {
  baseCls: 'x-tab-panel',
  pinTip: 'Pin Tab',
  unpinTip: 'Unpin Tab',
  closeTip: 'Close Tab',
  initComponent: function () {
    this.tabs = [];
    this.activeTab = typeof this.activeTab == 'number' ? this.activeTab : 0;
    var items = this.items ? (Ext.isArray(this.items) ? this.items : [this.items]) : [];
    this.items = [];
    for (var i = 0; i < items.length; i++) this.add(items[i]);
  },
  onRender: function (ct, position) {
    Ext.ux.PinnableTabPanel.superclass.onRender.call(this, ct, position);
    this.strip = Ext.make('ul', 'x-tab-strip', null);
    this.el.dom.insertBefore(Ext.make('div', 'x-tab-panel-header', null), this.body.dom).appendChild(this.strip);
    this.body.addClass('x-tab-panel-body');
  },
  afterRender: function () {
    for (var i = 0; i < this.items.length; i++) this.renderItem(this.items[i]);
    this.updateCloseButtons();
    var first = this.items[this.activeTab] || this.items[0];
    if (first) this.setActiveTab(first);
    this.onResize(this.width, this.height);
  },
  add: function (c) {
    c = Ext.ComponentMgr.create(c, 'panel');
    c.ownerCt = this;
    c.closable = c.closable !== false;
    c.pinned = !!c.pinned;
    c.header = false;
    this.items.push(c);
    if (this.rendered) {
      this.renderItem(c);
      this.updateCloseButtons();
    }
    this.fireEvent('add', this, c);
    return c;
  },
  renderItem: function (c) {
    var self = this;
    var li = Ext.make('li', 'x-tab-strip-item', this.strip);
    li.id = this.id + '__' + c.id;
    c.tabEl = li;
    var text = Ext.make('a', 'x-tab-strip-text', li, c.title || '');
    text.href = '#';
    var pin = Ext.make('a', 'x-tab-strip-pin', li);
    pin.href = '#';
    var close = Ext.make('a', 'x-tab-strip-close', li);
    close.href = '#';
    close.title = this.closeTip;
    c.tabText = text; c.pinEl = pin; c.closeEl = close;
    text.addEventListener('click', function (e) { e.preventDefault(); self.setActiveTab(c); });
    pin.addEventListener('click', function (e) { e.preventDefault(); if (c.pinned) self.unpinTab(c); else self.pinTab(c); });
    close.addEventListener('click', function (e) { e.preventDefault(); self.closeTab(c); });
    li.addEventListener('contextmenu', function (e) {
      e.preventDefault();
      self.fireEvent('contextmenu', self, c, e);
    });
    c.render(this.body.dom);
    c.el.hide();
    this.updatePin(c);
  },
  updatePin: function (c) {
    if (!c.tabEl) return;
    Ext.get(c.tabEl)[c.pinned ? 'addClass' : 'removeClass']('x-tab-strip-pinned');
    c.pinEl.title = c.pinned ? this.unpinTip : this.pinTip;
  },
  closableTabs: function () {
    var r = [];
    for (var i = 0; i < this.items.length; i++) if (this.items[i].closable && !this.items[i].pinned) r.push(this.items[i]);
    return r;
  },
  updateCloseButtons: function () {
    var lastOne = this.closableTabs().length == 1;
    for (var i = 0; i < this.items.length; i++) {
      var c = this.items[i];
      if (!c.closeEl) continue;
      var show = c.closable && !c.pinned && !lastOne;
      c.closeEl.style.display = show ? '' : 'none';
      Ext.get(c.tabEl)[show ? 'addClass' : 'removeClass']('x-tab-strip-closable');
    }
  },
  canClose: function (c) {
    return !!c && c.closable && !c.pinned && this.closableTabs().length > 1;
  },
  pinTab: function (c) {
    c = this.getItem(c);
    if (!c || c.pinned) return;
    c.pinned = true;
    this.updatePin(c);
    this.updateCloseButtons();
    this.fireEvent('tabpin', this, c, true);
  },
  unpinTab: function (c) {
    c = this.getItem(c);
    if (!c || !c.pinned) return;
    c.pinned = false;
    this.updatePin(c);
    this.updateCloseButtons();
    this.fireEvent('tabpin', this, c, false);
  },
  closeTab: function (c) {
    c = this.getItem(c);
    if (!this.canClose(c)) return false;
    if (this.fireEvent('beforeremove', this, c) === false) return false;
    var i = this.items.indexOf(c);
    this.items.splice(i, 1);
    if (c.tabEl) c.tabEl.remove();
    var wasActive = this.activeItem === c;
    c.destroy();
    if (wasActive) {
      this.activeItem = null;
      var next = this.items[Math.min(i, this.items.length - 1)];
      if (next) this.setActiveTab(next);
    }
    this.updateCloseButtons();
    this.fireEvent('remove', this, c);
    return true;
  },
  remove: function (c) { return this.closeTab(c); },
  getItem: function (c) {
    if (typeof c == 'number') return this.items[c];
    if (typeof c == 'string') {
      for (var i = 0; i < this.items.length; i++) if (this.items[i].id == c) return this.items[i];
      return undefined;
    }
    return this.items.indexOf(c) >= 0 ? c : undefined;
  },
  setActiveTab: function (c) {
    c = this.getItem(c);
    if (!c) return;
    if (this.activeItem && this.activeItem !== c) {
      this.activeItem.el.hide();
      Ext.get(this.activeItem.tabEl).removeClass('x-tab-strip-active');
    }
    this.activeItem = c;
    if (c.el) {
      c.el.show();
      Ext.get(c.tabEl).addClass('x-tab-strip-active');
    }
    this.fireEvent('tabchange', this, c);
  },
  getActiveTab: function () { return this.activeItem; },
  refreshTab: function (c) {
    c = this.getItem(c);
    if (!c || !c.el) return;
    var frames = c.el.dom.getElementsByTagName('iframe');
    for (var i = 0; i < frames.length; i++) {
      try { frames[i].contentWindow.location.reload(); } catch (e) { frames[i].src = frames[i].src; }
    }
    this.fireEvent('tabrefresh', this, c);
  },
  onResize: function (w, h) {
    if (!this.rendered) return;
    Ext.ux.PinnableTabPanel.superclass.onResize.call(this, w, h);
  }
});
Ext.reg('pinnabletabpanel', Ext.ux.PinnableTabPanel);
