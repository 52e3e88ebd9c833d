import flash.display.Shape;
import flash.display.Sprite;
import flash.events.MouseEvent;
import pellavo.Clock;
import pellavo.Entry;
import pellavo.Paint;
import pellavo.Reader;
import pellavo.Ui;

private typedef Choice = {
	var card:Sprite;
	var right:Bool;
	var spent:Bool;
}

/**
	A round of small questions to answer with the mouse: which pinyin goes
	with the character ("match"), which picture the character names
	("picture"), or how many strokes it has ("strokes"). A wrong card only
	greys out, so every question ends with the right answer. Nothing moves
	while the game waits for a click, and the round ends at rest with a
	button to play again.
**/
class GameMovie {
	static function main() {
		new GameMovie(Entry.load());
	}

	static inline var ROUND = 6;
	static inline var CARD_W = 200.0;
	static inline var CARD_H = 150.0;
	static inline var GOLD = 0xFFC93C;

	var kind:String;
	var items:Array<Dynamic>;
	var stage:Sprite;
	var board:Sprite;
	var progress:Shape;
	var questions:Array<Dynamic>;
	var results:Array<Int>;
	var current:Int;
	var mistakes:Int;
	var choices:Array<Choice>;
	var answered:Bool;

	function new(data:Dynamic) {
		kind = data.kind;
		items = data.items;
		stage = new Sprite();
		flash.Lib.current.addChild(stage);
		Ui.backdrop(stage, 0xEAF7FF, 0xC3E4FA);
		Ui.centered(stage, data.title, 30, Ui.INK, Ui.WIDTH / 2, 32);
		var prompt = switch (kind) {
			case "match": "这个字怎么读？点一点！";
			case "picture": "哪一张图是这个字？";
			default: "这个字有几笔？";
		}
		Ui.centered(stage, prompt, 22, 0x4A6A86, Ui.WIDTH / 2, 72);
		progress = new Shape();
		stage.addChild(progress);
		board = new Sprite();
		stage.addChild(board);
		startRound();
	}

	function startRound():Void {
		questions = shuffled(items).slice(0, Std.int(Math.min(ROUND, items.length)));
		results = [];
		current = 0;
		ask();
	}

	function ask():Void {
		clearBoard();
		paintProgress();
		mistakes = 0;
		answered = false;
		var q = questions[current];

		var question = new Sprite();
		Ui.paintCard(question, 200, 170, 0xFFFFFF, 0x7FB3DE);
		if (kind == "picture")
			centerText(question, q.p, 26, Reader.PY_INK, 100, 30);
		centerText(question, q.t, kind == "picture" ? 96 : 110, Ui.INK, 100, kind == "picture" ? 100 : 85);
		question.x = Ui.WIDTH / 2 - 100;
		question.y = 110;
		board.addChild(question);

		var right = answerOf(q);
		var answers:Array<Dynamic> = [right];
		for (other in wrongAnswers(q))
			answers.push(other);
		answers = shuffled(answers);
		choices = [];
		var gap = 36.0;
		var left = Ui.WIDTH / 2 - (answers.length * CARD_W + (answers.length - 1) * gap) / 2;
		for (i in 0...answers.length) {
			var card = Ui.card(CARD_W, CARD_H, 0xFFFFFF, 0x7FB3DE);
			fillCard(card, answers[i]);
			card.x = left + i * (CARD_W + gap);
			card.y = 360;
			board.addChild(card);
			var choice:Choice = {card: card, right: answers[i] == right, spent: false};
			card.addEventListener(MouseEvent.CLICK, function(_) pick(choice));
			choices.push(choice);
		}
	}

	function answerOf(q:Dynamic):Dynamic {
		return switch (kind) {
			case "match": q.p;
			case "picture": q.picture;
			default: q.strokes;
		}
	}

	function wrongAnswers(q:Dynamic):Array<Dynamic> {
		var right = answerOf(q);
		var pool:Array<Dynamic> = [];
		if (kind == "strokes") {
			// Read the count afresh: assigning `right` to an Int here would
			// make the compiler treat `right` itself as an Int, everywhere.
			var n = Std.int(q.strokes);
			for (k in n - 2...n + 3)
				if (k >= 1 && k != n)
					pool.push(k);
		} else {
			for (item in items) {
				var a = answerOf(item);
				if (a != right && pool.indexOf(a) < 0)
					pool.push(a);
			}
		}
		return shuffled(pool).slice(0, 2);
	}

	function fillCard(card:Sprite, answer:Dynamic):Void {
		switch (kind) {
			case "match":
				centerText(card, answer, 48, Ui.INK, CARD_W / 2, CARD_H / 2);
			case "picture":
				var pic = Paint.picture(answer);
				pic.mouseEnabled = false;
				pic.scaleX = pic.scaleY = 1.1;
				pic.x = CARD_W / 2;
				pic.y = CARD_H / 2;
				card.addChild(pic);
			default:
				centerText(card, Std.string(answer), 72, Ui.INK, CARD_W / 2, CARD_H / 2 - 8);
				centerText(card, "笔", 22, 0x7A8A99, CARD_W / 2 + 46, CARD_H / 2 + 30);
		}
	}

	function pick(choice:Choice):Void {
		if (answered || choice.spent)
			return;
		if (choice.right) {
			answered = true;
			results.push(mistakes == 0 ? 2 : 1);
			Ui.paintCard(choice.card, CARD_W, CARD_H, 0xDFF5D8, 0x4CAF50);
			var baseY = choice.card.y;
			Clock.animate(0.45, function(t) choice.card.y = baseY - Math.sin(t * Math.PI) * 24);
			var praise = Ui.text(mistakes == 0 ? "对了！" : "找到了！", 34, 0x2E8B57);
			praise.x = Ui.WIDTH / 2 + 120;
			praise.y = 170;
			board.addChild(praise);
			Clock.after(1.1, function() {
				current++;
				if (current < questions.length)
					ask();
				else
					finishRound();
			});
		} else {
			mistakes++;
			choice.spent = true;
			choice.card.buttonMode = false;
			Ui.paintCard(choice.card, CARD_W, CARD_H, 0xEEEEEE, 0xBBBBBB);
			choice.card.alpha = 0.6;
			var baseX = choice.card.x;
			Clock.animate(0.4, function(t) choice.card.x = baseX + Math.sin(t * Math.PI * 6) * 10 * (1 - t));
		}
	}

	function finishRound():Void {
		clearBoard();
		paintProgress();
		var firstTry = 0;
		for (r in results)
			if (r == 2)
				firstTry++;
		Ui.centered(board, firstTry == results.length ? "全对了，真棒！" : "真棒！都找到了！", 46, 0xD2452F, Ui.WIDTH / 2, 200);
		var star = new Shape();
		Paint.star(star.graphics, 0, 0, 60, GOLD);
		star.x = Ui.WIDTH / 2;
		star.y = 320;
		board.addChild(star);
		Clock.animate(1.6, function(t) {
			star.rotation = 360 * Clock.ease(t);
			star.scaleX = star.scaleY = 0.2 + 0.8 * Clock.ease(t);
		});
		var again = Ui.card(220, 70, 0xFFFFFF, 0x7FB3DE);
		centerText(again, "再玩一次", 30, Ui.INK, 110, 35);
		again.x = Ui.WIDTH / 2 - 110;
		again.y = 430;
		again.addEventListener(MouseEvent.CLICK, function(_) {
			Clock.clear();
			startRound();
		});
		board.addChild(again);
	}

	/** A row of stars: gold for a first-try answer, pale for a found one. **/
	function paintProgress():Void {
		var g = progress.graphics;
		g.clear();
		var count = questions.length;
		for (i in 0...count) {
			var x = Ui.WIDTH - 30 - (count - 1 - i) * 34;
			var color = i < results.length ? (results[i] == 2 ? GOLD : 0xFFE8A3) : 0xFFFFFF;
			Paint.star(g, x, 32, 14, color, i < results.length ? 1 : 0.7);
		}
	}

	function clearBoard():Void {
		while (board.numChildren > 0)
			board.removeChildAt(0);
	}

	static function centerText(parent:Sprite, content:String, size:Float, color:Int, x:Float, y:Float):Void {
		Ui.centered(parent, content, size, color, x, y);
	}

	static function shuffled<T>(list:Array<T>):Array<T> {
		var out = list.copy();
		var i = out.length;
		while (i > 1) {
			var j = Std.random(i);
			i--;
			var tmp = out[i];
			out[i] = out[j];
			out[j] = tmp;
		}
		return out;
	}
}
