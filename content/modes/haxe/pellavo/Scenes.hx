package pellavo;

import flash.display.Shape;
import flash.display.Sprite;

/**
	Little moving pictures for the nursery rhymes. `make` draws a scene into
	`area` (w by h, from its top-left corner) and returns the function that
	moves it to a given time in seconds; the rhyme calls it every frame while
	it plays and stops calling it when the rhyme is done.
**/
class Scenes {
	public static function make(name:String, area:Sprite, w:Float, h:Float):Float->Void {
		return switch (name) {
			case "mouse": mouse(area, w, h);
			case "fruit": fruit(area, w, h);
			case "squirrel": squirrel(area, w, h);
			case "boat": boat(area, w, h);
			case "saw": saw(area, w, h);
			case "bugs": bugs(area, w, h);
			case "snow": snow(area, w, h);
			case "village": village(area, w, h);
			case "stars": stars(area, w, h);
			case "hammer": hammer(area, w, h);
			case "sun": seasons(area, w, h);
			case "stool": stool(area, w, h);
			default: stars(area, w, h);
		}
	}

	static function shape(area:Sprite):Shape {
		var s = new Shape();
		area.addChild(s);
		return s;
	}

	static function ground(area:Sprite, w:Float, h:Float, sky:Int, earth:Int, horizon:Float):Void {
		var g = shape(area).graphics;
		g.beginFill(sky);
		g.drawRoundRect(0, 0, w, h, 30, 30);
		g.endFill();
		g.beginFill(earth);
		g.drawRoundRectComplex(0, horizon, w, h - horizon, 0, 0, 15, 15);
		g.endFill();
	}

	static function mouse(area:Sprite, w:Float, h:Float):Float->Void {
		ground(area, w, h, 0x3A3F6B, 0x6B4F3A, h * 0.82);
		var lamp = shape(area).graphics;
		var cx = w * 0.62;
		lamp.beginFill(0xC8A25A);
		lamp.drawRect(cx - 7, h * 0.3, 14, h * 0.52);
		lamp.endFill();
		Paint.oval(lamp, cx - 45, h * 0.78, 90, 18, 0xC8A25A);
		Paint.oval(lamp, cx - 50, h * 0.26, 100, 18, 0xC8A25A);
		var flame = shape(area);
		var mouse = new Sprite();
		var g = mouse.graphics;
		Paint.oval(g, -22, -14, 44, 28, 0xB7B7C2);
		Paint.disc(g, -16, -14, 8, 0xB7B7C2);
		Paint.disc(g, -4, -17, 8, 0xB7B7C2);
		g.lineStyle(3, 0xB7B7C2);
		g.moveTo(22, 0);
		g.curveTo(40, -4, 44, 10);
		g.lineStyle();
		g.beginFill(0x222222);
		g.drawCircle(-15, -4, 2.5);
		g.endFill();
		area.addChild(mouse);
		var cat = new Sprite();
		var c = cat.graphics;
		Paint.disc(c, 0, 0, 34, 0xF0A04B);
		for (side in [-1, 1]) {
			c.beginFill(0xF0A04B);
			c.moveTo(side * 30, -12);
			c.lineTo(side * 24, -44);
			c.lineTo(side * 6, -30);
			c.endFill();
		}
		c.beginFill(0x333333);
		c.drawCircle(-12, -6, 4);
		c.drawCircle(12, -6, 4);
		c.endFill();
		cat.x = w * 0.16;
		cat.y = h * 0.82 + 40;
		area.addChild(cat);
		var top = h * 0.26 - 12;
		var bottom = h * 0.82 - 12;
		return function(time:Float) {
			var t = time % 12;
			flame.graphics.clear();
			flame.graphics.beginFill(0xFFB020);
			var flicker = Math.sin(time * 9) * 3;
			flame.graphics.drawEllipse(cx - 8, h * 0.26 - 34 + flicker, 16, 30 - flicker);
			flame.graphics.endFill();
			mouse.rotation = 0;
			mouse.scaleX = 1;
			if (t < 4) { // climbing
				mouse.x = cx + 14;
				mouse.y = bottom - (bottom - top) * (t / 4);
				mouse.rotation = 90;
			} else if (t < 8) { // on the lamp, eating the oil
				mouse.x = cx + 28 - Math.sin(t * 6) * 3;
				mouse.y = top;
			} else if (t < 10) { // the cat comes
				mouse.x = cx + 28;
				mouse.y = top;
			} else { // and down it tumbles
				var k = Math.min(1, (t - 10) / 1.2);
				mouse.x = cx + 28 + k * 60;
				mouse.y = top + (bottom - top) * k * k;
				mouse.rotation = k * 720;
			}
			var peek = t < 8 ? 0 : Math.min(1, (t - 8) / 0.6);
			cat.y = h * 0.82 + 40 - peek * 70;
		};
	}

	static function fruit(area:Sprite, w:Float, h:Float):Float->Void {
		ground(area, w, h, 0xFFF1D6, 0xE9C48A, h * 0.7);
		var plate = shape(area).graphics;
		plate.beginFill(0xFFFFFF);
		plate.drawEllipse(w / 2 - 170, h * 0.7, 340, 40);
		plate.endFill();
		var colors = [0xE8473B, 0xF59E2C, 0xF0D43A, 0x8BC34A, 0xE8473B];
		var items:Array<Shape> = [];
		for (i in 0...5) {
			var s = shape(area);
			s.graphics.beginFill(colors[i]);
			s.graphics.drawCircle(0, 0, 26);
			s.graphics.endFill();
			s.graphics.beginFill(0x5A8F3A);
			s.graphics.drawEllipse(-2, -34, 12, 10);
			s.graphics.endFill();
			s.x = w / 2 - 120 + i * 60;
			items.push(s);
		}
		return function(time:Float) {
			for (i in 0...items.length) {
				// One after the other, each fruit hops up: one for you, one for me.
				var phase = (time * 1.5 - i * 0.6) % 3.0;
				var hop = phase > 0 && phase < 1 ? Math.sin(phase * Math.PI) : 0;
				items[i].y = h * 0.7 + 6 - hop * 50;
			}
		};
	}

	static function squirrel(area:Sprite, w:Float, h:Float):Float->Void {
		ground(area, w, h, 0xCFE8F7, 0x9CCB6A, h * 0.78);
		var g = shape(area).graphics;
		Paint.tree(g, w * 0.85, h * 0.8, h * 0.8);
		Paint.mountain(g, w * 0.25, h * 0.78, 320, 120, 0x7FAE6B);
		var sq = new Sprite();
		var s = sq.graphics;
		Paint.oval(s, -18, -22, 36, 30, 0xB0703A);
		Paint.disc(s, -16, -28, 11, 0xB0703A);
		s.beginFill(0xC8894F);
		s.moveTo(14, -10);
		s.curveTo(50, -20, 34, -56);
		s.curveTo(22, -30, 8, -20);
		s.endFill();
		s.beginFill(0x222222);
		s.drawCircle(-20, -30, 2.5);
		s.endFill();
		area.addChild(sq);
		return function(time:Float) {
			var t = time % 8;
			var along = t < 4 ? t / 4 : 2 - t / 4;
			sq.scaleX = t < 4 ? -1 : 1;
			sq.x = w * 0.12 + along * w * 0.6;
			sq.y = h * 0.8 - Math.abs(Math.sin(time * 5)) * 24;
		};
	}

	static function boat(area:Sprite, w:Float, h:Float):Float->Void {
		ground(area, w, h, 0xDDEFFC, 0x7CC0E8, h * 0.6);
		var bridge = shape(area).graphics;
		bridge.lineStyle(14, 0xA0785A);
		bridge.moveTo(w * 0.62, h * 0.6);
		bridge.curveTo(w * 0.78, h * 0.18, w * 0.94, h * 0.6);
		bridge.lineStyle();
		var water = shape(area);
		var boat = new Sprite();
		var b = boat.graphics;
		b.beginFill(0x8D5A34);
		b.moveTo(-70, -10);
		b.lineTo(70, -10);
		b.lineTo(50, 16);
		b.lineTo(-50, 16);
		b.endFill();
		b.beginFill(0xF5E2B8);
		b.drawRect(-20, -46, 44, 36);
		b.endFill();
		b.beginFill(0xC96A3B);
		b.moveTo(-28, -46);
		b.lineTo(2, -66);
		b.lineTo(32, -46);
		b.endFill();
		area.addChild(boat);
		return function(time:Float) {
			water.graphics.clear();
			Paint.waves(water.graphics, 0, h * 0.72, w, 3, 0x3D8FD1, time * 30);
			boat.x = w * 0.3 + Math.sin(time * 0.5) * 40;
			boat.y = h * 0.66 + Math.sin(time * 2) * 4;
			boat.rotation = Math.sin(time * 2) * 6;
		};
	}

	static function saw(area:Sprite, w:Float, h:Float):Float->Void {
		ground(area, w, h, 0xFFF4E0, 0xD9B98A, h * 0.72);
		var log = shape(area).graphics;
		log.beginFill(0xA0703F);
		log.drawRect(w * 0.2, h * 0.52, w * 0.6, h * 0.2);
		log.endFill();
		log.beginFill(0xE3C08F);
		log.drawEllipse(w * 0.2 - 20, h * 0.52, 40, h * 0.2);
		log.endFill();
		var blade = new Sprite();
		var g = blade.graphics;
		g.beginFill(0xB9C2CC);
		g.moveTo(-110, 0);
		for (i in 0...22)
			g.lineTo(-110 + i * 10 + 5, i % 2 == 0 ? 12 : 0);
		g.lineTo(110, 0);
		g.lineTo(110, -24);
		g.lineTo(-110, -24);
		g.endFill();
		g.beginFill(0x8D5A34);
		g.drawRoundRect(-140, -30, 32, 36, 10, 10);
		g.drawRoundRect(108, -30, 32, 36, 10, 10);
		g.endFill();
		blade.y = h * 0.52;
		area.addChild(blade);
		return function(time:Float) {
			blade.x = w * 0.5 + Math.sin(time * 3) * 60;
		};
	}

	static function bugs(area:Sprite, w:Float, h:Float):Float->Void {
		ground(area, w, h, 0xE3F4FF, 0x8CC86B, h * 0.75);
		var g = shape(area).graphics;
		Paint.mountain(g, w * 0.7, h * 0.75, 360, 150, 0x6FA35A);
		g.beginFill(0x5FA84B);
		for (i in 0...16)
			g.drawEllipse(i * w / 16, h * 0.72, 14, 30);
		g.endFill();
		var flyers:Array<Shape> = [];
		for (i in 0...3) {
			var s = shape(area);
			s.graphics.beginFill(0xFFFFFF, 0.7);
			s.graphics.drawEllipse(-16, -18, 16, 20);
			s.graphics.drawEllipse(0, -18, 16, 20);
			s.graphics.endFill();
			s.graphics.beginFill([0xE8473B, 0xF59E2C, 0x4C7BD9][i]);
			s.graphics.drawCircle(0, 0, 11);
			s.graphics.endFill();
			flyers.push(s);
		}
		return function(time:Float) {
			for (i in 0...flyers.length) {
				var a = time * (0.9 + i * 0.25) + i * 2;
				flyers[i].x = w * (0.25 + 0.25 * i) + Math.cos(a) * 60;
				flyers[i].y = h * 0.42 + Math.sin(a * 2) * 40;
				flyers[i].scaleY = 0.8 + Math.abs(Math.sin(time * 12 + i)) * 0.2;
			}
		};
	}

	static function snow(area:Sprite, w:Float, h:Float):Float->Void {
		ground(area, w, h, 0xDCE7F2, 0xFFFFFF, h * 0.72);
		var river = shape(area).graphics;
		river.beginFill(0xB8DCF2);
		river.drawEllipse(w * 0.1, h * 0.78, w * 0.55, h * 0.12);
		river.endFill();
		river.lineStyle(4, 0x8B6B4A);
		river.moveTo(w * 0.8, h * 0.72);
		river.lineTo(w * 0.8, h * 0.15);
		river.lineStyle(2, 0x7FB069);
		for (i in 0...7) {
			river.moveTo(w * 0.8, h * (0.18 + i * 0.06));
			river.curveTo(w * (0.86 + i * 0.005), h * (0.25 + i * 0.06), w * 0.88, h * (0.4 + i * 0.05));
		}
		var flakes = shape(area);
		return function(time:Float) {
			var f = flakes.graphics;
			f.clear();
			for (i in 0...28) {
				var x = (i * 97 + Math.sin(time + i) * 12) % w;
				var y = ((i * 53 + time * (30 + i % 5 * 6)) % (h * 0.9));
				Paint.disc(f, x, y, 3 + i % 3, 0xFFFFFF);
			}
		};
	}

	static function village(area:Sprite, w:Float, h:Float):Float->Void {
		ground(area, w, h, 0xE6F2FB, 0xA8D48A, h * 0.7);
		var g = shape(area).graphics;
		Paint.mountain(g, w * 0.3, h * 0.7, 420, 130, 0x8FB98A, 0.8);
		for (i in 0...5)
			Paint.house(g, w * (0.1 + i * 0.2), h * 0.78, 60, i % 2 == 0 ? 0xB5543A : 0x6C7A8A);
		var smoke = shape(area);
		var flowers = shape(area);
		return function(time:Float) {
			var s = smoke.graphics;
			s.clear();
			for (i in 0...5) {
				var k = (time * 0.4 + i * 0.3) % 1.0;
				s.beginFill(0xFFFFFF, 0.8 * (1 - k));
				s.drawCircle(w * (0.1 + i * 0.2) + 16 + k * 20, h * 0.78 - 64 - k * 60, 6 + k * 10);
				s.endFill();
			}
			// The flowers come out one by one up to ten, as the rhyme counts.
			var count = Std.int(Math.min(10, time / 1.2));
			var fg = flowers.graphics;
			fg.clear();
			for (i in 0...count)
				Paint.flower(fg, 30 + i * (w - 60) / 9, h * 0.86, 9, i % 2 == 0 ? 0xF06B9B : 0xFFB74D);
		};
	}

	static function stars(area:Sprite, w:Float, h:Float):Float->Void {
		ground(area, w, h, 0x1F2D5A, 0x2B3D6E, h * 0.9);
		var g = shape(area).graphics;
		Paint.moon(g, w * 0.85, h * 0.25, 36);
		var sky = shape(area);
		return function(time:Float) {
			var s = sky.graphics;
			s.clear();
			for (i in 0...24) {
				var x = (i * 131) % (w * 0.75) + 20;
				var y = (i * 71) % (h * 0.8) + 14;
				var glow = 0.45 + 0.55 * Math.abs(Math.sin(time * (1 + i % 4 * 0.3) + i));
				Paint.star(s, x, y, 6 + (i % 3) * 3, 0xFFF2A8, glow);
			}
		};
	}

	static function hammer(area:Sprite, w:Float, h:Float):Float->Void {
		ground(area, w, h, 0xFBE9D7, 0x9C8A7A, h * 0.78);
		var g = shape(area).graphics;
		g.beginFill(0x4A4F57);
		g.drawRect(w * 0.4, h * 0.58, w * 0.2, h * 0.1);
		g.drawRect(w * 0.46, h * 0.68, w * 0.08, h * 0.1);
		g.endFill();
		var hammer = new Sprite();
		var hg = hammer.graphics;
		hg.beginFill(0x8D5A34);
		hg.drawRect(-6, -8, 12, 110);
		hg.endFill();
		hg.beginFill(0x6E747C);
		hg.drawRect(-30, -26, 60, 28);
		hg.endFill();
		hammer.x = w * 0.5;
		hammer.y = h * 0.5;
		area.addChild(hammer);
		var sparks = shape(area);
		return function(time:Float) {
			var beat = (time * 1.4) % 1.0;
			hammer.rotation = -20 - 50 * Math.sin(beat * Math.PI);
			var s = sparks.graphics;
			s.clear();
			if (beat < 0.3) {
				for (i in 0...8) {
					var a = -Math.PI / 2 + (i - 3.5) * 0.35;
					var r = 20 + beat * 200;
					s.beginFill(0xFFB020, 1 - beat * 3);
					s.drawCircle(w * 0.5 + Math.cos(a) * r, h * 0.58 + Math.sin(a) * r * 0.6, 4);
					s.endFill();
				}
			}
		};
	}

	static function seasons(area:Sprite, w:Float, h:Float):Float->Void {
		var sky = shape(area);
		var land = shape(area);
		var sun = shape(area);
		Paint.sun(sun.graphics, 0, 0, 28);
		var colors = [0x9BD46A, 0x4FA03C, 0xE0A23A, 0xF4F7FA];
		return function(time:Float) {
			// Spring, summer, autumn, winter: one season for each line.
			var season = Std.int(time / 3) % 4;
			sky.graphics.clear();
			sky.graphics.beginFill(0xD6ECFA);
			sky.graphics.drawRoundRect(0, 0, w, h, 30, 30);
			sky.graphics.endFill();
			land.graphics.clear();
			land.graphics.beginFill(colors[season]);
			land.graphics.drawRoundRectComplex(0, h * 0.72, w, h * 0.28, 0, 0, 15, 15);
			land.graphics.endFill();
			var k = (time % 3) / 3;
			sun.x = w * (0.1 + 0.8 * k);
			sun.y = h * 0.62 - Math.sin(k * Math.PI) * h * 0.45;
		};
	}

	static function stool(area:Sprite, w:Float, h:Float):Float->Void {
		ground(area, w, h, 0xFFF3E2, 0xD7B48A, h * 0.76);
		var g = shape(area).graphics;
		g.beginFill(0xB5773F);
		g.drawRoundRect(w * 0.3, h * 0.5, w * 0.26, 20, 10, 10);
		g.endFill();
		g.lineStyle(8, 0x8D5A34);
		for (x in [0.32, 0.36, 0.5, 0.54]) {
			g.moveTo(w * x, h * 0.5 + 18);
			g.lineTo(w * x + (x < 0.4 ? -6 : 6), h * 0.8);
		}
		g.lineStyle();
		g.beginFill(0xFFFFFF);
		g.drawEllipse(w * 0.66, h * 0.7, 110, 36);
		g.endFill();
		var seeds = shape(area);
		return function(time:Float) {
			var s = seeds.graphics;
			s.clear();
			var count = Std.int(Math.min(12, time / 0.8));
			for (i in 0...count)
				Paint.oval(s, w * 0.68 + (i * 23) % 90, h * 0.7 + 6 + (i * 7) % 18, 8, 12, 0x3B3B3B);
			// One seed hops from the stool to the bowl, again and again.
			var k = (time % 0.8) / 0.8;
			s.beginFill(0x3B3B3B);
			s.drawEllipse(w * (0.5 + 0.2 * k), h * 0.5 - Math.sin(k * Math.PI) * 60, 8, 12);
			s.endFill();
		};
	}
}
