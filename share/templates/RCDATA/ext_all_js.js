// The component library of the report's pages: the calls the report pages and
// the report tree scripts make, written on the plain DOM. No outside code.
(function () {
var Ext = window.Ext = window.Ext || {};
Ext.version = '1';
Ext.BLANK_IMAGE_URL = 'data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7';

Ext.apply = function (o, c, defaults) {
  if (defaults) Ext.apply(o, defaults);
  if (o && c && typeof c == 'object') for (var k in c) o[k] = c[k];
  return o;
};
Ext.apply(Ext, {
  emptyFn: function () {},
  idSeed: 0,
  applyIf: function (o, c) {
    if (o && c) for (var k in c) if (o[k] === undefined) o[k] = c[k];
    return o;
  },
  id: function (el, prefix) {
    var id = (prefix || 'ext-gen') + (++Ext.idSeed);
    if (el && el.id) return el.id;
    if (el) el.id = id;
    return id;
  },
  isFunction: function (v) { return typeof v == 'function'; },
  isArray: function (v) { return Object.prototype.toString.call(v) === '[object Array]'; },
  isString: function (v) { return typeof v == 'string'; },
  isDefined: function (v) { return v !== undefined; },
  isEmpty: function (v) { return v === null || v === undefined || v === '' || (Ext.isArray(v) && !v.length); },
  escapeRe: function (s) { return String(s).replace(/([-.*+?\^${}()|\[\]\/\\])/g, '\\$1'); },
  each: function (a, fn, scope) {
    if (!a) return;
    for (var i = 0; i < a.length; i++) if (fn.call(scope || a[i], a[i], i, a) === false) return i;
  },
  // Ext.extend(superclass, overrides) or Ext.extend(subclass, superclass, overrides).
  extend: function (sub, sup, overrides) {
    if (typeof sup == 'object') {
      overrides = sup;
      sup = sub;
      sub = overrides.constructor != Object ? overrides.constructor
                                            : function () { sup.apply(this, arguments); };
    }
    var F = function () {};
    F.prototype = sup.prototype;
    sub.prototype = new F();
    sub.prototype.constructor = sub;
    sub.superclass = sup.prototype;
    Ext.apply(sub.prototype, overrides);
    if (overrides && overrides.constructor == Object) sub.prototype.constructor = sub;
    return sub;
  },
  ns: function () {
    for (var i = 0; i < arguments.length; i++) {
      var o = window, parts = arguments[i].split('.');
      for (var j = 0; j < parts.length; j++) o = o[parts[j]] = o[parts[j]] || {};
    }
  }
});
Ext.namespace = Ext.ns;
Ext.ns('Ext.util', 'Ext.tree', 'Ext.menu', 'Ext.form', 'Ext.ux', 'Ext.lib', 'Ext.Toolbar');

// Document ready: later calls run at once, as the pages nest them.
var readyFns = [], isReady = false;
function fireReady() {
  if (isReady) return;
  isReady = true;
  while (readyFns.length) {
    var f = readyFns.shift();
    f[0].call(f[1] || window);
  }
}
if (document.readyState != 'loading') setTimeout(fireReady, 0);
else document.addEventListener('DOMContentLoaded', fireReady);
Ext.onReady = function (fn, scope) {
  if (isReady) fn.call(scope || window);
  else readyFns.push([fn, scope]);
};

Ext.lib.Dom = {
  getViewHeight: function () { return window.innerHeight || document.documentElement.clientHeight; },
  getViewWidth: function () { return window.innerWidth || document.documentElement.clientWidth; }
};

// DOM helpers.
function make(tag, cls, parent, html) {
  var e = document.createElement(tag);
  if (cls) e.className = cls;
  if (html !== undefined) e.innerHTML = html;
  if (parent) parent.appendChild(e);
  return e;
}
Ext.make = make;

Ext.Element = function (dom) { this.dom = dom; this.id = Ext.id(dom); };
Ext.Element.prototype = {
  addClass: function (c) { if (c) this.dom.classList.add.apply(this.dom.classList, String(c).split(/\s+/).filter(String)); return this; },
  removeClass: function (c) { if (c) this.dom.classList.remove.apply(this.dom.classList, String(c).split(/\s+/).filter(String)); return this; },
  hasClass: function (c) { return this.dom.classList.contains(c); },
  setStyle: function (k, v) { this.dom.style[k] = v; return this; },
  setWidth: function (w) { this.dom.style.width = typeof w == 'number' ? w + 'px' : w; return this; },
  setHeight: function (h) { this.dom.style.height = typeof h == 'number' ? h + 'px' : h; return this; },
  setSize: function (w, h) { if (w !== undefined) this.setWidth(w); if (h !== undefined) this.setHeight(h); return this; },
  getWidth: function () { return this.dom.offsetWidth; },
  getHeight: function () { return this.dom.offsetHeight; },
  show: function () { this.dom.style.display = ''; return this; },
  hide: function () { this.dom.style.display = 'none'; return this; },
  isVisible: function () { return this.dom.style.display != 'none'; },
  mask: function (msg) {
    this.unmask();
    if (getComputedStyle(this.dom).position == 'static') this.dom.style.position = 'relative';
    this._mask = make('div', 'ext-el-mask', this.dom);
    if (msg) {
      this._maskMsg = make('div', 'ext-el-mask-msg', this.dom);
      make('div', '', this._maskMsg, msg);
    }
    this.addClass('x-masked');
    return this;
  },
  unmask: function () {
    if (this._mask) this._mask.remove();
    if (this._maskMsg) this._maskMsg.remove();
    this._mask = this._maskMsg = null;
    this.removeClass('x-masked');
  },
  isMasked: function () { return !!this._mask; },
  on: function (name, fn, scope) {
    var self = this;
    this.dom.addEventListener(name, function (e) { fn.call(scope || self, e, e.target); });
    return this;
  },
  scrollChildIntoView: function (child) {
    if (!child) return;
    var body = this.dom, top = 0, c = child;
    while (c && c != body) { top += c.offsetTop; c = c.offsetParent; }
    if (c != body) top = child.getBoundingClientRect().top - body.getBoundingClientRect().top + body.scrollTop;
    var bottom = top + child.offsetHeight;
    if (top < body.scrollTop) body.scrollTop = top;
    else if (bottom > body.scrollTop + body.clientHeight) body.scrollTop = bottom - body.clientHeight;
  }
};
Ext.get = function (el) {
  if (!el) return null;
  if (el instanceof Ext.Element) return el;
  var dom = typeof el == 'string' ? document.getElementById(el) : el;
  if (!dom) return null;
  if (!dom._extEl) dom._extEl = new Ext.Element(dom);
  return dom._extEl;
};
Ext.getDom = function (el) {
  if (!el) return null;
  if (el instanceof Ext.Element) return el.dom;
  return typeof el == 'string' ? document.getElementById(el) : el;
};
Ext.getBody = function () { return Ext.get(document.body); };

// Events of components.
Ext.util.Observable = function (config) {
  Ext.apply(this, config);
  this.events = this.events || {};
  if (this.listeners) {
    var l = this.listeners;
    delete this.listeners;
    this.on(l);
  }
};
Ext.util.Observable.prototype = {
  on: function (name, fn, scope) {
    if (typeof name == 'object') {
      var s = name.scope;
      for (var k in name) if (k != 'scope' && typeof name[k] == 'function') this.on(k, name[k], s);
      return this;
    }
    this.events = this.events || {};
    var key = name.toLowerCase();
    (this.events[key] = this.events[key] || []).push({ fn: fn, scope: scope });
    return this;
  },
  un: function (name, fn) {
    var l = this.events && this.events[name.toLowerCase()];
    if (l) for (var i = l.length - 1; i >= 0; i--) if (l[i].fn === fn) l.splice(i, 1);
  },
  fireEvent: function (name) {
    var l = this.events && this.events[name.toLowerCase()];
    if (!l || this.eventsSuspended) return true;
    var args = Array.prototype.slice.call(arguments, 1), ok = true;
    l = l.slice();
    for (var i = 0; i < l.length; i++) if (l[i].fn.apply(l[i].scope || this, args) === false) ok = false;
    return ok;
  },
  addEvents: Ext.emptyFn,
  suspendEvents: function () { this.eventsSuspended = true; },
  resumeEvents: function () { this.eventsSuspended = false; }
};
Ext.util.Observable.prototype.addListener = Ext.util.Observable.prototype.on;
Ext.util.Observable.prototype.removeListener = Ext.util.Observable.prototype.un;

// Components by id and by xtype.
var registry = {}, xtypes = {}, ptypes = {};
Ext.ComponentMgr = {
  register: function (c) { registry[c.id] = c; },
  unregister: function (c) { if (registry[c.id] === c) delete registry[c.id]; },
  get: function (id) { return registry[id]; },
  create: function (cfg, defaultType) {
    if (cfg instanceof Ext.Component) return cfg;
    var T = xtypes[cfg.xtype || defaultType];
    if (!T) throw new Error('unknown xtype ' + (cfg.xtype || defaultType));
    return new T(cfg);
  }
};
Ext.getCmp = function (id) { return registry[id]; };
Ext.reg = function (xtype, cls) { xtypes[xtype] = cls; cls.prototype.xtype = xtype; };
Ext.preg = function (ptype, cls) { ptypes[ptype] = cls; };
Ext.create = Ext.ComponentMgr.create;

Ext.Component = function (config) {
  config = config || {};
  this.initialConfig = config;
  Ext.apply(this, config);
  Ext.util.Observable.call(this);
  this.id = this.id || Ext.id(null, 'ext-comp-');
  Ext.ComponentMgr.register(this);
  this.initComponent();
  if (this.plugins) {
    var ps = Ext.isArray(this.plugins) ? this.plugins : [this.plugins];
    this.plugins = [];
    for (var i = 0; i < ps.length; i++) {
      var p = ps[i];
      if (p && p.ptype && !p.init) p = new ptypes[p.ptype](p);
      p.init(this);
      this.plugins.push(p);
    }
  }
  if (this.renderTo) {
    var to = this.renderTo;
    delete this.renderTo;
    this.render(to);
  }
};
Ext.extend(Ext.Component, Ext.util.Observable, {
  constructor: Ext.Component,
  initComponent: Ext.emptyFn,
  render: function (ct, position) {
    if (this.rendered) return this;
    if (this.fireEvent('beforerender', this) === false) return this;
    ct = Ext.getDom(ct) || document.body;
    this.container = Ext.get(ct);
    this.onRender(ct, position);
    this.el = Ext.get(this.el);
    if (this.cls) this.el.addClass(this.cls);
    if (this.style) this.el.dom.style.cssText += ';' + this.style;
    if (this.hidden) this.el.hide();
    this.rendered = true;
    this.afterRender(ct);
    this.fireEvent('render', this);
    return this;
  },
  onRender: function (ct, position) {
    var el = this.autoEl ? make(this.autoEl.tag || 'div', this.autoEl.cls || '', null, this.autoEl.html) : make('div');
    el.id = this.id;
    if (position !== undefined && ct.childNodes[position]) ct.insertBefore(el, ct.childNodes[position]);
    else ct.appendChild(el);
    this.el = Ext.get(el);
  },
  afterRender: Ext.emptyFn,
  getEl: function () { return this.el; },
  getId: function () { return this.id; },
  show: function () { this.hidden = false; if (this.el) this.el.show(); this.fireEvent('show', this); return this; },
  hide: function () { this.hidden = true; if (this.el) this.el.hide(); this.fireEvent('hide', this); return this; },
  setVisible: function (v) { return v ? this.show() : this.hide(); },
  isVisible: function () { return this.rendered && !this.hidden; },
  enable: function () { this.disabled = false; if (this.el) this.el.removeClass('x-item-disabled'); return this; },
  disable: function () { this.disabled = true; if (this.el) this.el.addClass('x-item-disabled'); return this; },
  setDisabled: function (d) { return d ? this.disable() : this.enable(); },
  setSize: function (w, h) {
    if (typeof w == 'object') { h = w.height; w = w.width; }
    this.width = w;
    this.height = h;
    if (this.el) this.el.setSize(w, h);
    this.onResize(w, h);
    return this;
  },
  setWidth: function (w) { return this.setSize(w, this.height); },
  setHeight: function (h) { return this.setSize(this.width, h); },
  onResize: Ext.emptyFn,
  doLayout: function () { return this; },
  destroy: function () {
    if (this.fireEvent('beforedestroy', this) === false) return;
    this.onDestroy();
    if (this.el && this.el.dom.parentNode) this.el.dom.parentNode.removeChild(this.el.dom);
    Ext.ComponentMgr.unregister(this);
    this.fireEvent('destroy', this);
  },
  onDestroy: Ext.emptyFn
});
Ext.BoxComponent = Ext.Component;
Ext.reg('component', Ext.Component);
Ext.reg('box', Ext.Component);

// Panel: header, top toolbar, body; the first item fills the body.
Ext.Panel = Ext.extend(Ext.Component, {
  baseCls: 'x-panel',
  initComponent: function () {
    var items = this.items ? (Ext.isArray(this.items) ? this.items : [this.items]) : [];
    this.items = [];
    for (var i = 0; i < items.length; i++) this.add(items[i]);
  },
  add: function (c) {
    c = Ext.ComponentMgr.create(c, this.defaultType || 'panel');
    c.ownerCt = this;
    this.items.push(c);
    if (this.rendered) this.renderItem(c);
    return c;
  },
  remove: function (c) {
    var i = this.items.indexOf(c);
    if (i >= 0) this.items.splice(i, 1);
    c.destroy();
  },
  onRender: function (ct, position) {
    Ext.Panel.superclass.onRender.call(this, ct, position);
    var el = this.el.dom;
    el.className = this.baseCls + (this.unstyled ? ' x-panel-unstyled' : '') +
                   (this.border === false ? ' x-panel-noborder' : '');
    if (this.title && this.header !== false) {
      this.header = Ext.get(make('div', this.baseCls + '-header', el));
      make('span', this.baseCls + '-header-text', this.header.dom, this.title);
    }
    if (this.tbar) {
      var tb = make('div', this.baseCls + '-tbar', el);
      this.topToolbar = this.tbar instanceof Ext.Toolbar ? this.tbar
                        : new Ext.Toolbar(Ext.isArray(this.tbar) ? { items: this.tbar } : this.tbar);
      this.topToolbar.render(tb);
    }
    this.body = Ext.get(make('div', this.baseCls + '-body', el));
    if (this.autoScroll) this.body.dom.style.overflow = 'auto';
    if (this.html) this.body.dom.innerHTML = this.html;
    if (this.width !== undefined || this.height !== undefined) Ext.get(el).setSize(this.width, this.height);
  },
  afterRender: function () {
    for (var i = 0; i < this.items.length; i++) this.renderItem(this.items[i]);
    this.onResize(this.width, this.height);
  },
  renderItem: function (c) { c.render(this.body.dom); },
  onResize: function (w, h) {
    if (!this.rendered) return;
    if (typeof h == 'number') {
      var used = 0;
      for (var n = this.el.dom.firstChild; n; n = n.nextSibling)
        if (n != this.body.dom) used += n.offsetHeight;
      this.body.setHeight(Math.max(h - used, 0));
    }
    if (this.layout == 'fit' && this.items.length)
      this.items[0].setSize(typeof w == 'number' ? w : undefined,
                            typeof h == 'number' ? this.body.dom.clientHeight : undefined);
  },
  getTopToolbar: function () { return this.topToolbar; },
  setTitle: function (t) { this.title = t; if (this.header) this.header.dom.firstChild.innerHTML = t; },
  onDestroy: function () { for (var i = 0; i < this.items.length; i++) this.items[i].destroy(); }
});
Ext.reg('panel', Ext.Panel);
Ext.Container = Ext.Panel;

// Toolbar and its items.
Ext.Toolbar = Ext.extend(Ext.Panel, {
  baseCls: 'x-toolbar',
  defaultType: 'button',
  add: function (c) {
    if (typeof c == 'string') {
      c = c == '-' ? new Ext.Toolbar.Separator() : c == '->' ? new Ext.Toolbar.Fill()
          : c == ' ' ? new Ext.Toolbar.Spacer() : new Ext.Toolbar.TextItem({ text: c });
    }
    return Ext.Toolbar.superclass.add.call(this, c);
  },
  onRender: function (ct, position) {
    Ext.Component.prototype.onRender.call(this, ct, position);
    this.el.dom.className = 'x-toolbar x-small-editor';
    this.body = Ext.get(make('div', 'x-toolbar-ct', this.el.dom));
    this.leftCt = make('div', 'x-toolbar-left', this.body.dom);
    this.rightCt = make('div', 'x-toolbar-right', this.body.dom);
  },
  renderItem: function (c) {
    if (c instanceof Ext.Toolbar.Fill) this.inRight = true;
    c.render(this.inRight ? this.rightCt : this.leftCt);
  },
  addButton: function (c) { return this.add(c); }
});
Ext.reg('toolbar', Ext.Toolbar);
Ext.Toolbar.Item = Ext.extend(Ext.Component, {
  onRender: function (ct, p) {
    Ext.Toolbar.Item.superclass.onRender.call(this, ct, p);
    var el = this.el.dom;
    el.className = 'x-toolbar-item ' + (this.itemCls || '');
    if (this.text) el.innerHTML = this.text;
    if (this.width) el.style.width = this.width + 'px';
  },
  setText: function (t) { this.text = t; if (this.el) this.el.dom.innerHTML = t; }
});
Ext.Toolbar.Spacer = Ext.extend(Ext.Toolbar.Item, { itemCls: 'xtb-spacer', width: 2 });
Ext.Toolbar.Separator = Ext.extend(Ext.Toolbar.Item, { itemCls: 'xtb-sep' });
Ext.Toolbar.Fill = Ext.extend(Ext.Toolbar.Item, { itemCls: 'xtb-fill' });
Ext.Toolbar.TextItem = Ext.extend(Ext.Toolbar.Item, { itemCls: 'xtb-text' });
Ext.reg('tbspacer', Ext.Toolbar.Spacer);
Ext.reg('tbseparator', Ext.Toolbar.Separator);
Ext.reg('tbfill', Ext.Toolbar.Fill);
Ext.reg('tbtext', Ext.Toolbar.TextItem);

// Button with an icon, a text, a tooltip and an optional menu.
Ext.Button = Ext.extend(Ext.Component, {
  initComponent: function () {
    if (this.menu && !(this.menu instanceof Ext.menu.Menu)) this.menu = new Ext.menu.Menu(this.menu);
  },
  onRender: function (ct, p) {
    Ext.Button.superclass.onRender.call(this, ct, p);
    var el = this.el.dom;
    el.className = 'x-btn x-toolbar-item' + (this.iconCls ? ' x-btn-icon' : '') + (this.menu ? ' x-btn-menu' : '');
    this.btnEl = make('button', 'x-btn-text', el);
    this.btnEl.type = 'button';
    this.iconEl = make('span', 'x-btn-icon-el ' + (this.iconCls || ''), this.btnEl);
    this.textEl = make('span', 'x-btn-label', this.btnEl, this.text || '');
    if (this.menu) make('span', 'x-btn-arrow', this.btnEl);
    this.setTooltip(this.tooltip);
    if (this.disabled) this.disable();
    var self = this;
    el.addEventListener('click', function (e) { self.onClick(e); });
    el.addEventListener('mouseover', function () { Ext.get(el).addClass('x-btn-over'); });
    el.addEventListener('mouseout', function () { self.onMouseOut(); });
  },
  onMouseOut: function () { this.el.removeClass('x-btn-over'); },
  onClick: function (e) {
    if (e) e.preventDefault();
    if (this.disabled) return;
    if (this.enableToggle) this.toggle();
    if (this.menu && !this.handler) this.showMenu();
    this.fireEvent('click', this, e);
    if (this.handler) this.handler.call(this.scope || this, this, e);
  },
  toggle: function (state) {
    this.pressed = state === undefined ? !this.pressed : state;
    if (this.el) this.el[this.pressed ? 'addClass' : 'removeClass']('x-btn-pressed');
    this.fireEvent('toggle', this, this.pressed);
  },
  showMenu: function () {
    if (this.menu) this.menu.show(this.el.dom);
  },
  hideMenu: function () { if (this.menu) this.menu.hide(); },
  setText: function (t) { this.text = t; if (this.textEl) this.textEl.innerHTML = t; },
  getText: function () { return this.text; },
  setIconClass: function (c) {
    this.iconCls = c;
    if (this.iconEl) this.iconEl.className = 'x-btn-icon-el ' + (c || '');
  },
  setTooltip: function (t) {
    this.tooltip = t;
    if (this.el) {
      if (t) this.el.dom.title = typeof t == 'object' ? (t.text || '') : t;
      else this.el.dom.removeAttribute('title');
    }
  }
});
Ext.reg('button', Ext.Button);
Ext.SplitButton = Ext.Button;
Ext.reg('splitbutton', Ext.Button);

// Menus: plain items, check items (radio groups) and separators.
Ext.menu.Menu = Ext.extend(Ext.Component, {
  initComponent: function () {
    var items = this.items || [];
    this.items = [];
    for (var i = 0; i < items.length; i++) this.add(items[i]);
  },
  add: function (c) {
    if (c == '-' || (c && c.xtype == 'menuseparator')) c = new Ext.menu.Separator(typeof c == 'object' ? c : {});
    else c = Ext.ComponentMgr.create(c, 'menuitem');
    c.parentMenu = this;
    this.items.push(c);
    if (this.rendered) c.render(this.ul);
    return c;
  },
  addItem: function (c) { return this.add(c); },
  onRender: function () {
    var el = make('div', 'x-menu', document.body);
    el.id = this.id;
    el.style.display = 'none';
    this.ul = make('ul', 'x-menu-list', el);
    this.el = Ext.get(el);
  },
  afterRender: function () { for (var i = 0; i < this.items.length; i++) this.items[i].render(this.ul); },
  getItem: function (id) {
    for (var i = 0; i < this.items.length; i++) if (this.items[i].id == id || this.items[i].itemId == id) return this.items[i];
  },
  show: function (anchor) {
    if (!this.rendered) this.render(document.body);
    var r = anchor ? Ext.getDom(anchor).getBoundingClientRect() : { left: 0, bottom: 0 };
    this.el.dom.style.left = (r.left + window.scrollX) + 'px';
    this.el.dom.style.top = (r.bottom + window.scrollY) + 'px';
    this.showAt();
  },
  showAt: function (xy) {
    if (!this.rendered) this.render(document.body);
    if (xy) { this.el.dom.style.left = xy[0] + 'px'; this.el.dom.style.top = xy[1] + 'px'; }
    this.el.show();
    this.hidden = false;
    var self = this;
    setTimeout(function () {
      if (self._closer) return;
      self._closer = function (e) { if (!self.el.dom.contains(e.target)) self.hide(); };
      document.addEventListener('mousedown', self._closer);
    }, 0);
    this.fireEvent('show', this);
  },
  hide: function () {
    if (this.el) this.el.hide();
    this.hidden = true;
    if (this._closer) { document.removeEventListener('mousedown', this._closer); this._closer = null; }
    this.fireEvent('hide', this);
  },
  isVisible: function () { return this.rendered && !this.hidden; }
});
Ext.reg('menu', Ext.menu.Menu);
Ext.menu.Item = Ext.extend(Ext.Component, {
  onRender: function (ct) {
    var li = make('li', 'x-menu-list-item', ct);
    li.id = this.id;
    this.el = Ext.get(li);
    this.itemEl = make('a', 'x-menu-item' + (this.iconCls ? ' ' + this.iconCls : ''), li);
    this.itemEl.href = '#';
    this.checkEl = make('span', 'x-menu-item-check', this.itemEl);
    this.textEl = make('span', 'x-menu-item-text', this.itemEl, this.text || '');
    if (this.disabled) Ext.get(li).addClass('x-item-disabled');
    var self = this;
    this.itemEl.addEventListener('click', function (e) { e.preventDefault(); self.onClick(e); });
  },
  onClick: function (e) {
    if (this.disabled) return;
    this.fireEvent('click', this, e);
    if (this.handler) this.handler.call(this.scope || this, this, e);
    if (this.parentMenu && this.hideOnClick !== false) this.parentMenu.hide();
  },
  setText: function (t) { this.text = t; if (this.textEl) this.textEl.innerHTML = t; }
});
Ext.reg('menuitem', Ext.menu.Item);
Ext.menu.CheckItem = Ext.extend(Ext.menu.Item, {
  onRender: function (ct) {
    Ext.menu.CheckItem.superclass.onRender.call(this, ct);
    this.el.addClass('x-menu-check-item' + (this.group ? ' x-menu-group-item' : ''));
    if (this.checked) this.el.addClass('x-menu-item-checked');
  },
  onClick: function (e) {
    if (this.disabled) return;
    if (!this.checked || !this.group) this.setChecked(!this.checked || !!this.group);
    Ext.menu.CheckItem.superclass.onClick.call(this, e);
  },
  setChecked: function (state, suppressEvent) {
    if (state && this.group && this.parentMenu) {
      var items = this.parentMenu.items;
      for (var i = 0; i < items.length; i++)
        if (items[i] !== this && items[i].group == this.group && items[i].checked) items[i].setChecked(false, suppressEvent);
    }
    if (this.checked == state) return;
    this.checked = state;
    if (this.el) this.el[state ? 'addClass' : 'removeClass']('x-menu-item-checked');
    if (!suppressEvent) {
      this.fireEvent('checkchange', this, state);
      if (this.checkHandler) this.checkHandler.call(this.scope || this, this, state);
    }
  }
});
Ext.reg('menucheckitem', Ext.menu.CheckItem);
Ext.menu.Separator = Ext.extend(Ext.Component, {
  onRender: function (ct) { this.el = Ext.get(make('li', 'x-menu-sep-li', ct)); make('span', 'x-menu-sep', this.el.dom); }
});
Ext.reg('menuseparator', Ext.menu.Separator);

// Check box with a label.
Ext.form.Checkbox = Ext.extend(Ext.Component, {
  onRender: function (ct, p) {
    Ext.form.Checkbox.superclass.onRender.call(this, ct, p);
    this.el.dom.className = 'x-form-check-wrap x-toolbar-item';
    var label = make('label', 'x-form-cb-label', this.el.dom);
    this.inputEl = make('input', 'x-form-checkbox', label);
    this.inputEl.type = 'checkbox';
    this.inputEl.id = this.id + '-input';
    this.inputEl.checked = !!this.checked;
    make('span', '', label, this.boxLabel || '');
    var self = this;
    this.inputEl.addEventListener('change', function () { self.setValue(self.inputEl.checked); });
  },
  getValue: function () { return !!this.checked; },
  setValue: function (v) {
    v = !!v;
    var changed = v !== !!this.checked;
    this.checked = v;
    if (this.inputEl) this.inputEl.checked = v;
    if (changed) {
      this.fireEvent('check', this, v);
      if (this.handler) this.handler.call(this.scope || this, this, v);
    }
    return this;
  }
});
Ext.reg('checkbox', Ext.form.Checkbox);

// Tooltips are title attributes; init only switches them on.
Ext.QuickTips = {
  enabled: false,
  init: function () { Ext.QuickTips.enabled = true; },
  isEnabled: function () { return Ext.QuickTips.enabled; },
  register: function (c) { var t = Ext.getDom(c.target); if (t) t.title = c.text; }
};
Ext.QuickTip = Ext.QuickTips;

// Message box: one dialog, non-modal unless asked.
Ext.MessageBox = Ext.Msg = (function () {
  var dlg = null;
  function button(text, id, fn) {
    var b = make('button', 'x-window-btn', dlg.footer, text);
    b.type = 'button';
    b.id = 'ext-mb-btn-' + id;
    b.addEventListener('click', function () {
      dlg.hide();
      if (fn) fn(id);
    });
  }
  var Dialog = function () {
    this.el = Ext.get(make('div', 'x-window x-window-dlg', document.body));
    this.el.dom.id = 'ext-msgbox';
    this.header = make('div', 'x-window-header', this.el.dom);
    this.titleEl = make('span', 'x-window-header-text', this.header);
    this.body = make('div', 'x-window-body', this.el.dom);
    this.iconEl = make('div', 'ext-mb-icon', this.body);
    this.msgEl = make('div', 'ext-mb-text', this.body);
    this.footer = make('div', 'x-window-footer', this.el.dom);
    this.el.hide();
  };
  Dialog.prototype = {
    setPosition: function (x, y) {
      this.el.dom.style.left = x + 'px';
      this.el.dom.style.top = y + 'px';
    },
    getPosition: function () { return [this.el.dom.offsetLeft, this.el.dom.offsetTop]; },
    hide: function () {
      this.el.hide();
      if (this.maskEl) { this.maskEl.remove(); this.maskEl = null; }
    },
    isVisible: function () { return this.el.isVisible(); },
    getEl: function () { return this.el; }
  };
  var mb = {
    OK: { ok: 'OK' }, CANCEL: { cancel: 'Cancel' }, OKCANCEL: { ok: 'OK', cancel: 'Cancel' },
    YESNO: { yes: 'Yes', no: 'No' }, YESNOCANCEL: { yes: 'Yes', no: 'No', cancel: 'Cancel' },
    INFO: 'ext-mb-info', WARNING: 'ext-mb-warning', QUESTION: 'ext-mb-question', ERROR: 'ext-mb-error',
    show: function (cfg) {
      if (!dlg) dlg = new Dialog();
      dlg.titleEl.innerHTML = cfg.title || '&#160;';
      dlg.msgEl.innerHTML = cfg.msg || '';
      dlg.iconEl.className = 'ext-mb-icon ' + (cfg.icon || '');
      dlg.footer.innerHTML = '';
      var buttons = cfg.buttons || {};
      for (var k in buttons) button(buttons[k] === true ? k.toUpperCase() : buttons[k], k, cfg.fn);
      dlg.el.dom.style.width = (cfg.width || 300) + 'px';
      if (cfg.modal) dlg.maskEl = make('div', 'ext-el-mask', document.body);
      dlg.el.show();
      dlg.setPosition(Math.max((Ext.lib.Dom.getViewWidth() - dlg.el.dom.offsetWidth) / 2, 0),
                      Math.max((Ext.lib.Dom.getViewHeight() - dlg.el.dom.offsetHeight) / 2, 0));
      return mb;
    },
    alert: function (title, msg, fn) { return mb.show({ title: title, msg: msg, buttons: mb.OK, fn: fn }); },
    hide: function () { if (dlg) dlg.hide(); return mb; },
    isVisible: function () { return !!dlg && dlg.isVisible(); },
    getDialog: function () { if (!dlg) dlg = new Dialog(); return dlg; }
  };
  return mb;
})();
})();

// Trees: nodes, their row markup, a loader from nested configs, the panel.
(function () {
var make = Ext.make;

Ext.tree.TreeNode = function (attributes) {
  attributes = typeof attributes == 'string' ? { text: attributes } : (attributes || {});
  this.attributes = attributes;
  this.id = attributes.id !== undefined && attributes.id !== '' ? String(attributes.id) : Ext.id(null, 'xnode-');
  attributes.id = this.id;
  this.text = attributes.text;
  this.leaf = attributes.leaf;
  this.expanded = attributes.expanded === true;
  this.hidden = attributes.hidden === true;
  this.childNodes = [];
  this.parentNode = this.firstChild = this.lastChild = this.previousSibling = this.nextSibling = null;
  this.isRoot = false;
  var UI = attributes.uiProvider || Ext.tree.TreeNodeUI;
  this.ui = new UI(this);
};
Ext.tree.TreeNode.prototype = {
  isLeaf: function () { return this.leaf === true; },
  hasChildNodes: function () { return !this.isLeaf() && this.childNodes.length > 0; },
  isExpandable: function () { return !this.isLeaf() && this.childNodes.length > 0; },
  isExpanded: function () { return this.expanded; },
  getOwnerTree: function () {
    if (!this.ownerTree) {
      var p = this;
      while (p && !p.ownerTree) p = p.parentNode;
      if (p) this.ownerTree = p.ownerTree;
    }
    return this.ownerTree;
  },
  setOwnerTree: function (tree) {
    this.ownerTree = tree;
    if (tree) tree.registerNode(this);
    for (var i = 0; i < this.childNodes.length; i++) this.childNodes[i].setOwnerTree(tree);
  },
  appendChild: function (node) {
    if (Ext.isArray(node)) {
      for (var i = 0; i < node.length; i++) this.appendChild(node[i]);
      return node[0];
    }
    var last = this.lastChild;
    node.parentNode = this;
    node.previousSibling = last;
    node.nextSibling = null;
    if (last) last.nextSibling = node;
    else this.firstChild = node;
    this.lastChild = node;
    this.childNodes.push(node);
    var tree = this.getOwnerTree();
    if (tree) node.setOwnerTree(tree);
    if (this.ui.rendered && this.ui.childrenRendered == this.childNodes.length - 1 && (this.expanded || this.isRoot))
      this.ui.renderChildren(this.childNodes.length);
    if (last && last.ui.rendered) last.ui.updateExpandIcon();
    return node;
  },
  removeChild: function (node) {
    var i = this.childNodes.indexOf(node);
    if (i < 0) return node;
    this.childNodes.splice(i, 1);
    if (node.previousSibling) node.previousSibling.nextSibling = node.nextSibling;
    if (node.nextSibling) node.nextSibling.previousSibling = node.previousSibling;
    if (this.firstChild == node) this.firstChild = node.nextSibling;
    if (this.lastChild == node) this.lastChild = node.previousSibling;
    if (node.ui.rendered) {
      node.ui.wrap.remove();
      node.ui.rendered = false;
      if (i < this.ui.childrenRendered) this.ui.childrenRendered--;
    }
    node.parentNode = node.previousSibling = node.nextSibling = null;
    return node;
  },
  remove: function () { if (this.parentNode) this.parentNode.removeChild(this); return this; },
  indexOf: function (n) { return this.childNodes.indexOf(n); },
  item: function (i) { return this.childNodes[i]; },
  isFirst: function () { return !this.parentNode || this.parentNode.firstChild == this; },
  isLast: function () { return !this.parentNode || this.parentNode.lastChild == this; },
  getDepth: function () { var d = 0, p = this; while (p.parentNode) { d++; p = p.parentNode; } return d; },
  isAncestor: function (n) { for (var p = n.parentNode; p; p = p.parentNode) if (p == this) return true; return false; },
  contains: function (n) { return this.isAncestor(n); },
  getPath: function (attr) {
    attr = attr || 'id';
    var b = [], sep = (this.getOwnerTree() || {}).pathSeparator || '/';
    for (var p = this; p; p = p.parentNode) b.unshift(p.attributes[attr]);
    return sep + b.join(sep);
  },
  bubble: function (fn, scope, args) { for (var p = this; p; p = p.parentNode) if (fn.apply(scope || p, args || [p]) === false) break; },
  cascade: function (fn, scope, args) {
    if (fn.apply(scope || this, args || [this]) !== false)
      for (var i = 0; i < this.childNodes.length; i++) this.childNodes[i].cascade(fn, scope, args);
  },
  eachChild: function (fn, scope, args) {
    var cs = this.childNodes.slice();
    for (var i = 0; i < cs.length; i++) if (fn.apply(scope || cs[i], args || [cs[i]]) === false) break;
  },
  findChild: function (attr, value, deep) {
    for (var i = 0; i < this.childNodes.length; i++) {
      var c = this.childNodes[i];
      if (c.attributes[attr] == value) return c;
      if (deep) { var d = c.findChild(attr, value, true); if (d) return d; }
    }
    return null;
  },
  findChildBy: function (fn, scope, deep) {
    for (var i = 0; i < this.childNodes.length; i++) {
      var c = this.childNodes[i];
      if (fn.call(scope || c, c) === true) return c;
      if (deep) { var d = c.findChildBy(fn, scope, true); if (d) return d; }
    }
    return null;
  },
  expand: function (deep, anim, callback, scope) {
    var tree = this.getOwnerTree();
    if (!this.expanded && !this.isLeaf()) {
      if (tree && tree.fireEvent('beforeexpandnode', this, deep, anim) === false) return;
      this.expanded = true;
      if (this.ui.rendered || this.isRoot) this.ui.renderChildren(this.childNodes.length);
      this.ui.updateExpandIcon();
      if (tree) tree.fireEvent('expandnode', this);
    }
    if (deep === true) this.expandChildNodes(true);
    if (callback) callback.call(scope || this, this);
  },
  expandChildNodes: function (deep) {
    for (var i = 0; i < this.childNodes.length; i++) this.childNodes[i].expand(deep);
  },
  collapse: function (deep) {
    var tree = this.getOwnerTree();
    var keepOpen = this.isRoot && tree && !tree.rootVisible;
    if (this.expanded && !keepOpen) {
      if (tree && tree.fireEvent('beforecollapsenode', this, deep) === false) return;
      this.expanded = false;
      this.ui.updateExpandIcon();
      if (tree) tree.fireEvent('collapsenode', this);
    }
    if (deep === true) this.collapseChildNodes(true);
  },
  collapseChildNodes: function (deep) {
    for (var i = 0; i < this.childNodes.length; i++) this.childNodes[i].collapse(deep);
  },
  toggle: function () { if (this.expanded) this.collapse(); else this.expand(); },
  ensureVisible: function (callback, scope) {
    var chain = [];
    for (var p = this.parentNode; p; p = p.parentNode) chain.unshift(p);
    for (var i = 0; i < chain.length; i++) chain[i].expand();
    var tree = this.getOwnerTree();
    if (tree && tree.body && this.ui.rendered) tree.body.scrollChildIntoView(this.ui.elNode);
    if (callback) callback.call(scope || this, this);
  },
  select: function () { var t = this.getOwnerTree(); if (t) t.getSelectionModel().select(this); },
  unselect: function () { var t = this.getOwnerTree(); if (t) t.getSelectionModel().unselect(this); },
  isSelected: function () { var t = this.getOwnerTree(); return !!t && t.getSelectionModel().isSelected(this); },
  setText: function (t) { this.text = this.attributes.text = t; if (this.ui.rendered) this.ui.textNode.innerHTML = t; },
  getUI: function () { return this.ui; }
};
Ext.tree.AsyncTreeNode = Ext.extend(Ext.tree.TreeNode, {
  constructor: function (a) { Ext.tree.TreeNode.call(this, a); },
  reload: function () {}
});

// A node's rows: li > div (elNode) + ul (ctNode, its children).
Ext.tree.TreeNodeUI = function (node) {
  this.node = node;
  this.rendered = false;
  this.childrenRendered = 0;
};
Ext.tree.TreeNodeUI.prototype = {
  render: function (ct) {
    var n = this.node, a = n.attributes;
    if (this.rendered) return;
    this.wrap = make('li', 'x-tree-node', ct);
    this.elNode = make('div', 'x-tree-node-el x-unselectable ' + (a.cls || ''), this.wrap);
    this.elNode.setAttribute('ext:tree-node-id', n.id);
    this.renderElements(n, a);
    this.ctNode = make('ul', 'x-tree-node-ct', this.wrap);
    this.ctNode.style.display = 'none';
    this.rendered = true;
    if (n.hidden) this.wrap.style.display = 'none';
    if (n.isSelected()) this.onSelectedChange(true);
    this.updateExpandIcon();
    var self = this;
    this.elNode.addEventListener('click', function (e) { self.onClick(e); });
    this.elNode.addEventListener('dblclick', function (e) { e.preventDefault(); if (!n.isLeaf()) n.toggle(); });
  },
  indentMarkup: function (n) {
    var html = '';
    for (var p = n.parentNode, depth = 0; p && !p.isRoot; p = p.parentNode) depth++;
    for (var i = 0; i < depth; i++) html += '<span class="x-tree-indent-unit"></span>';
    return html;
  },
  renderElements: function (n, a) {
    this.indentNode = make('span', 'x-tree-node-indent', this.elNode, this.indentMarkup(n));
    this.ecNode = make('span', 'x-tree-ec-icon x-tree-elbow', this.elNode);
    this.iconNode = make('span', 'x-tree-node-icon ' + (a.iconCls || ''), this.elNode);
    this.anchor = make('a', 'x-tree-node-anchor', this.elNode);
    this.anchor.href = a.href || '#';
    this.anchor.tabIndex = 1;
    if (a.qtip) this.anchor.title = a.qtip;
    this.textNode = make('span', '', this.anchor, n.text || '');
  },
  onClick: function (e) {
    e.preventDefault();
    if (e.target == this.ecNode || this.ecNode.contains(e.target)) { this.node.toggle(); return; }
    var tree = this.node.getOwnerTree();
    if (tree && tree.fireEvent('beforeclick', this.node, e) === false) return;
    this.node.select();
    if (tree) tree.fireEvent('click', this.node, e);
  },
  // Renders the node's children up to index `upTo` (exclusive), in order.
  renderChildren: function (upTo) {
    var n = this.node, ct = this.ctNode;
    upTo = Math.min(upTo === undefined ? n.childNodes.length : upTo, n.childNodes.length);
    for (var i = this.childrenRendered; i < upTo; i++) n.childNodes[i].ui.render(ct);
    if (upTo > this.childrenRendered) this.childrenRendered = upTo;
    if (this.rendered || n.isRoot) this.updateExpandIcon();
  },
  updateExpandIcon: function () {
    var n = this.node;
    if (!this.rendered) return;
    if (this.ctNode) this.ctNode.style.display = n.expanded || n.isRoot ? '' : 'none';
    if (!this.ecNode) return;
    var cls = 'x-tree-ec-icon x-tree-elbow' + (n.isLast() ? '-end' : '');
    if (n.isExpandable()) cls += n.expanded ? '-minus' : '-plus';
    this.ecNode.className = cls;
    var el = Ext.get(this.elNode);
    el.removeClass('x-tree-node-collapsed x-tree-node-expanded x-tree-node-leaf');
    el.addClass(n.isExpandable() ? (n.expanded ? 'x-tree-node-expanded' : 'x-tree-node-collapsed') : 'x-tree-node-leaf');
  },
  onSelectedChange: function (state) {
    if (this.rendered) Ext.get(this.elNode)[state ? 'addClass' : 'removeClass']('x-tree-selected');
  },
  hide: function () { this.node.hidden = true; if (this.wrap) this.wrap.style.display = 'none'; },
  show: function () { this.node.hidden = false; if (this.wrap) this.wrap.style.display = ''; },
  isHidden: function () { return this.node.hidden; },
  addClass: function (c) { if (this.elNode) Ext.get(this.elNode).addClass(c); },
  removeClass: function (c) { if (this.elNode) Ext.get(this.elNode).removeClass(c); },
  getAnchor: function () { return this.anchor; },
  getEl: function () { return this.wrap; },
  getIconEl: function () { return this.iconNode; },
  getTextEl: function () { return this.textNode; },
  focus: function () { if (this.anchor) try { this.anchor.focus({ preventScroll: true }); } catch (e) {} }
};
Ext.tree.RootTreeNodeUI = Ext.extend(Ext.tree.TreeNodeUI, {
  constructor: function (n) { Ext.tree.TreeNodeUI.call(this, n); },
  render: function (ct) {
    this.wrap = this.ctNode = ct;
    this.rendered = true;
  },
  updateExpandIcon: Ext.emptyFn
});

Ext.tree.TreeLoader = function (config) {
  Ext.apply(this, config);
  this.baseAttrs = this.baseAttrs || {};
  this.uiProviders = this.uiProviders || {};
  Ext.util.Observable.call(this);
};
Ext.extend(Ext.tree.TreeLoader, Ext.util.Observable, {
  constructor: Ext.tree.TreeLoader,
  createNode: function (attr) {
    if (this.baseAttrs) Ext.applyIf(attr, this.baseAttrs);
    if (typeof attr.uiProvider == 'string') attr.uiProvider = this.uiProviders[attr.uiProvider] || window[attr.uiProvider];
    return attr.leaf ? new Ext.tree.TreeNode(attr) : new Ext.tree.AsyncTreeNode(attr);
  },
  // Every level at once: the nested configs become nodes.
  load: function (node) {
    if (this.clearOnLoad) while (node.firstChild) node.removeChild(node.firstChild);
    var cs = node.attributes.children || [];
    for (var i = 0; i < cs.length; i++) {
      if (!cs[i]) continue;
      var child = this.createNode(cs[i]);
      node.appendChild(child);
      if (child.attributes.children) this.load(child);
    }
    this.fireEvent('load', this, node);
  }
});

Ext.tree.DefaultSelectionModel = function () { this.selNode = null; Ext.util.Observable.call(this); };
Ext.extend(Ext.tree.DefaultSelectionModel, Ext.util.Observable, {
  constructor: Ext.tree.DefaultSelectionModel,
  select: function (node) {
    if (!node) return node;
    var last = this.selNode;
    if (last == node) { node.ui.onSelectedChange(true); return node; }
    if (this.fireEvent('beforeselect', this, node, last) === false) return last;
    if (last) last.ui.onSelectedChange(false);
    this.selNode = node;
    node.ui.onSelectedChange(true);
    this.fireEvent('selectionchange', this, node, last);
    return node;
  },
  unselect: function (node) { if (this.selNode == node) this.clearSelections(); },
  clearSelections: function () {
    var n = this.selNode;
    if (n) { n.ui.onSelectedChange(false); this.selNode = null; this.fireEvent('selectionchange', this, null); }
  },
  getSelectedNode: function () { return this.selNode; },
  isSelected: function (node) { return this.selNode == node; }
});

Ext.tree.TreePanel = Ext.extend(Ext.Panel, {
  rootVisible: true,
  pathSeparator: '/',
  initComponent: function () {
    Ext.tree.TreePanel.superclass.initComponent.call(this);
    this.nodeHash = {};
    if (!this.loader) this.loader = new Ext.tree.TreeLoader();
    else if (!(this.loader instanceof Ext.tree.TreeLoader)) this.loader = new Ext.tree.TreeLoader(this.loader);
    if (this.root) this.setRootNode(this.root);
  },
  registerNode: function (n) { this.nodeHash[n.id] = n; },
  getNodeById: function (id) { return this.nodeHash[id]; },
  setRootNode: function (root) {
    if (!(root instanceof Ext.tree.TreeNode)) root = this.loader.createNode(Ext.apply({}, root));
    this.root = root;
    root.isRoot = true;
    if (!this.rootVisible) root.ui = new Ext.tree.RootTreeNodeUI(root);
    root.setOwnerTree(this);
    this.loader.load(root);
    if (!this.rootVisible) root.expanded = true;
    return root;
  },
  getRootNode: function () { return this.root; },
  getSelectionModel: function () {
    if (!this.selModel) this.selModel = new Ext.tree.DefaultSelectionModel();
    else if (!this.selModel.select) this.selModel = new Ext.tree.DefaultSelectionModel(this.selModel);
    this.selModel.tree = this;
    return this.selModel;
  },
  getTreeEl: function () { return this.body; },
  onRender: function (ct, position) {
    Ext.tree.TreePanel.superclass.onRender.call(this, ct, position);
    this.el.addClass('x-tree');
    if (this.lines === false) this.el.addClass('x-tree-no-lines');
    if (this.useArrows) this.el.addClass('x-tree-arrows');
    this.body.dom.style.overflow = this.autoScroll ? 'auto' : '';
    this.innerCt = make('ul', 'x-tree-root-ct', this.renderTreeHeaders ? this.renderTreeHeaders() : this.body.dom);
  },
  afterRender: function () {
    Ext.tree.TreePanel.superclass.afterRender.call(this);
    var root = this.root;
    if (!root) return;
    if (this.rootVisible) {
      root.ui.render(this.innerCt);
      if (root.expanded) root.ui.renderChildren();
    } else {
      root.ui.render(this.innerCt);
      root.ui.renderChildren();
    }
  },
  expandAll: function () { this.root.expand(true); },
  collapseAll: function () { this.root.collapse(true); },
  expandPath: function (path, attr, callback) {
    var keys = path.split(this.pathSeparator), cur = this.root;
    if (keys[0] === '') keys.shift();
    if (keys.length && cur.attributes[attr || 'id'] == keys[0]) keys.shift();
    for (var i = 0; i < keys.length && cur; i++) {
      cur.expand();
      cur = cur.findChild(attr || 'id', keys[i]);
    }
    if (callback) callback(!!cur, cur);
  },
  selectPath: function (path, attr, callback) {
    var self = this;
    this.expandPath(path, attr, function (ok, node) {
      if (node) self.getSelectionModel().select(node);
      if (callback) callback(ok, node);
    });
  }
});
Ext.reg('treepanel', Ext.tree.TreePanel);
})();
