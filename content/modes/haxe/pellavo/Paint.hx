package pellavo;

import flash.display.Graphics;
import flash.display.Sprite;

/**
	Simple pictures drawn with vector shapes, in a box from -50 to 50 around
	their centre (scale the sprite to size them). Children recognise a round
	sun or a fish by its outline; the shapes stay few and bold.
**/
class Paint {
	// Shapes within one fill follow the even-odd rule: where two of them
	// overlap the fill has a hole. Overlapping parts get a fill each.
	public static function disc(g:Graphics, cx:Float, cy:Float, r:Float, color:Int, alpha = 1.0):Void {
		g.beginFill(color, alpha);
		g.drawCircle(cx, cy, r);
		g.endFill();
	}

	public static function oval(g:Graphics, x:Float, y:Float, w:Float, h:Float, color:Int, alpha = 1.0):Void {
		g.beginFill(color, alpha);
		g.drawEllipse(x, y, w, h);
		g.endFill();
	}

	public static function star(g:Graphics, cx:Float, cy:Float, r:Float, color:Int, alpha = 1.0):Void {
		g.beginFill(color, alpha);
		for (i in 0...11) {
			var radius = i % 2 == 0 ? r : r * 0.45;
			var a = -Math.PI / 2 + i * Math.PI / 5;
			var x = cx + Math.cos(a) * radius;
			var y = cy + Math.sin(a) * radius;
			if (i == 0)
				g.moveTo(x, y);
			else
				g.lineTo(x, y);
		}
		g.endFill();
	}

	public static function cloud(g:Graphics, cx:Float, cy:Float, w:Float, color:Int, alpha = 1.0):Void {
		oval(g, cx - w * 0.5, cy - w * 0.12, w, w * 0.3, color, alpha);
		disc(g, cx - w * 0.18, cy - w * 0.1, w * 0.18, color, alpha);
		disc(g, cx + w * 0.12, cy - w * 0.14, w * 0.22, color, alpha);
	}

	public static function sun(g:Graphics, cx:Float, cy:Float, r:Float):Void {
		g.lineStyle(r * 0.12, 0xF5A623);
		for (i in 0...12) {
			var a = i * Math.PI / 6;
			g.moveTo(cx + Math.cos(a) * r * 1.25, cy + Math.sin(a) * r * 1.25);
			g.lineTo(cx + Math.cos(a) * r * 1.6, cy + Math.sin(a) * r * 1.6);
		}
		g.lineStyle();
		g.beginFill(0xFFC93C);
		g.drawCircle(cx, cy, r);
		g.endFill();
	}

	public static function moon(g:Graphics, cx:Float, cy:Float, r:Float, color = 0xFFE27A):Void {
		// A crescent: the outer circle's edge and a deeper inner curve.
		g.beginFill(color);
		g.moveTo(cx, cy - r);
		g.curveTo(cx - r * 1.35, cy, cx, cy + r);
		g.curveTo(cx - r * 0.55, cy, cx, cy - r);
		g.endFill();
	}

	public static function mountain(g:Graphics, cx:Float, base:Float, w:Float, h:Float, color:Int, alpha = 1.0):Void {
		g.beginFill(color, alpha);
		g.moveTo(cx - w / 2, base);
		g.curveTo(cx - w * 0.2, base - h * 0.9, cx, base - h);
		g.curveTo(cx + w * 0.2, base - h * 0.9, cx + w / 2, base);
		g.lineTo(cx - w / 2, base);
		g.endFill();
	}

	public static function waves(g:Graphics, left:Float, top:Float, w:Float, rows:Int, color:Int, phase = 0.0):Void {
		g.lineStyle(5, color);
		for (r in 0...rows) {
			var y = top + r * 18;
			var x = left + ((phase + r * 10) % 40) - 40;
			g.moveTo(x, y);
			while (x < left + w) {
				g.curveTo(x + 10, y - 9, x + 20, y);
				g.curveTo(x + 30, y + 9, x + 40, y);
				x += 40;
			}
		}
		g.lineStyle();
	}

	public static function flower(g:Graphics, cx:Float, cy:Float, r:Float, petal:Int):Void {
		g.lineStyle(r * 0.18, 0x5AA04A);
		g.moveTo(cx, cy);
		g.lineTo(cx, cy + r * 3);
		g.lineStyle();
		g.beginFill(0x5AA04A);
		g.drawEllipse(cx, cy + r * 1.8, r * 1.1, r * 0.5);
		g.endFill();
		for (i in 0...5) {
			var a = i * Math.PI * 2 / 5 - Math.PI / 2;
			disc(g, cx + Math.cos(a) * r * 0.75, cy + Math.sin(a) * r * 0.75, r * 0.55, petal);
		}
		disc(g, cx, cy, r * 0.45, 0xFFD34D);
	}

	public static function tree(g:Graphics, cx:Float, base:Float, h:Float):Void {
		g.beginFill(0x8B5A2B);
		g.drawRect(cx - h * 0.06, base - h * 0.45, h * 0.12, h * 0.45);
		g.endFill();
		disc(g, cx, base - h * 0.62, h * 0.3, 0x4CAF50);
		disc(g, cx - h * 0.2, base - h * 0.5, h * 0.2, 0x4CAF50);
		disc(g, cx + h * 0.2, base - h * 0.5, h * 0.2, 0x4CAF50);
	}

	public static function house(g:Graphics, cx:Float, base:Float, w:Float, roof:Int):Void {
		g.beginFill(0xFFF3D6);
		g.drawRect(cx - w / 2, base - w * 0.6, w, w * 0.6);
		g.endFill();
		g.beginFill(roof);
		g.moveTo(cx - w * 0.62, base - w * 0.58);
		g.lineTo(cx, base - w * 1.0);
		g.lineTo(cx + w * 0.62, base - w * 0.58);
		g.lineTo(cx - w * 0.62, base - w * 0.58);
		g.endFill();
		g.beginFill(0x9C6B3C);
		g.drawRect(cx - w * 0.1, base - w * 0.32, w * 0.2, w * 0.32);
		g.endFill();
	}

	public static function fish(g:Graphics, cx:Float, cy:Float, w:Float, color:Int):Void {
		oval(g, cx - w * 0.45, cy - w * 0.22, w * 0.7, w * 0.44, color);
		g.beginFill(color);
		g.moveTo(cx + w * 0.2, cy);
		g.lineTo(cx + w * 0.5, cy - w * 0.2);
		g.lineTo(cx + w * 0.5, cy + w * 0.2);
		g.lineTo(cx + w * 0.2, cy);
		g.endFill();
		g.beginFill(0xFFFFFF);
		g.drawCircle(cx - w * 0.28, cy - w * 0.05, w * 0.06);
		g.endFill();
		g.beginFill(0x222222);
		g.drawCircle(cx - w * 0.29, cy - w * 0.05, w * 0.03);
		g.endFill();
	}

	/** A picture named as the picture game names them. **/
	public static function picture(name:String):Sprite {
		var s = new Sprite();
		var g = s.graphics;
		switch (name) {
			case "sun":
				sun(g, 0, 0, 26);
			case "moon":
				moon(g, 8, 0, 40);
			case "mountain":
				mountain(g, -12, 40, 70, 70, 0x6E9F6A);
				mountain(g, 18, 40, 60, 52, 0x8DBF86);
			case "water":
				waves(g, -45, -20, 90, 4, 0x3D8FD1);
			case "fire":
				g.beginFill(0xF2662B);
				g.moveTo(0, -45);
				g.curveTo(38, -5, 28, 22);
				g.curveTo(18, 45, 0, 45);
				g.curveTo(-18, 45, -28, 22);
				g.curveTo(-38, -5, 0, -45);
				g.endFill();
				g.beginFill(0xFFC93C);
				g.moveTo(0, -5);
				g.curveTo(20, 18, 12, 32);
				g.curveTo(6, 42, 0, 42);
				g.curveTo(-6, 42, -12, 32);
				g.curveTo(-20, 18, 0, -5);
				g.endFill();
			case "tree":
				tree(g, 0, 48, 96);
			case "fish":
				fish(g, 0, 0, 90, 0xF08A3C);
			case "flower":
				flower(g, 0, -18, 22, 0xF06B9B);
			case "rain":
				cloud(g, 0, -18, 80, 0x9BB3C8);
				g.lineStyle(4, 0x3D8FD1);
				for (i in 0...5) {
					var x = -30 + i * 15;
					g.moveTo(x, 8 + (i % 2) * 8);
					g.lineTo(x - 5, 22 + (i % 2) * 8);
				}
				g.lineStyle();
			case "field":
				g.lineStyle(5, 0x8B5A2B);
				g.beginFill(0xB9D77A);
				g.drawRect(-40, -40, 80, 80);
				g.endFill();
				g.moveTo(0, -40);
				g.lineTo(0, 40);
				g.moveTo(-40, 0);
				g.lineTo(40, 0);
				g.lineStyle();
			case "star":
				star(g, 0, 0, 45, 0xFFC93C);
			case "cloud":
				// A darker cloud just behind gives the white one its edge.
				cloud(g, 0, 9, 102, 0x9BB3C8);
				cloud(g, 0, 8, 96, 0xFFFFFF);
			default:
				star(g, 0, 0, 30, 0xCCCCCC);
		}
		return s;
	}
}
